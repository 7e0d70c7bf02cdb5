/*
 * Turns a format string with percent codes and its arguments into wrapped lines, then draws them.
 * Set and SetFromString sort the arguments into one list per kind, Layout cuts the format into
 * lines with the codes left in, and Draw walks those lines again. Layout and Draw each start a
 * fresh pen and meet the codes in the same order, so the values measured are the values drawn.
 * Changing a list or the base size between the two therefore calls for a new Layout.
 */
#include "frontend/RichText.h"

#include "core/ClampToInt.h"
#include "frontend/InterfaceColor.h"
#include "frontend/InterfaceMetrics.h"
#include "render/Draw.h"
#include "render/PrintText.h"
#include "render/Texture.h"
#include "render/UiGlobals.h"
#include "units/SoldierType.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* DefaultFace = "VavadUvavu";
constexpr PackedColor OpaqueWhite = 0xFFFFFFFF;

// The name of the soldier type's stats row; empty outside the table.
std::string SoldierTypeName(int type) {
    const SoldierType* row = GetSoldierType(type);
    return row ? row->name : std::string();
}

// Which argument list a code takes from on this use; 0 when it takes none.
struct CodeUses {
    int colour = 0, face = 0, size = 0;

    // Counts the use as a side effect, so call it exactly once for each code met, in text order.
    // In "%cred%c blue" the first %c brings the count to 1 and takes a colour; the second brings
    // it to 2 and takes none.
    bool TakesArgument(char code, bool fromArray) {
        switch (code) {
        case 'c': return ++colour % 2 == 1;
        case 'f': return ++face % 2 == 1;
        case 's': return ++size % 2 == 1;
        case 'i':
        case 't': return true;
        case 'u': return !fromArray;
        default: return false;
        }
    }
};

template <typename Value>
Value NextOf(const std::vector<Value>& list, std::size_t& index, const Value& missing) {
    // The index stops at the end of the list, so each use past it gets the fallback value.
    return index < list.size() ? list[index++] : missing;
}

// What the switching codes have set while a text is walked, with the place in every list.
struct RichTextPen {
    // Refers to the owner's own lists, which must not change while the pen walks the text.
    const RichText& text;
    CodeUses uses;
    std::string face = DefaultFace;
    int size;
    PackedColor colour = OpaqueWhite;
    std::size_t colourIndex = 0, faceIndex = 0, sizeIndex = 0, integerIndex = 0, typeIndex = 0, iconIndex = 0;

    explicit RichTextPen(const RichText& owner) : text(owner), size(owner.size) {}

    // Acts on a switching code; false for the other codes.
    bool Switch(char code) {
        const bool on = code == 'c' || code == 'f' || code == 's' ? uses.TakesArgument(code, false) : false;
        switch (code) {
        case 'c': colour = on ? NextOf(text.colours, colourIndex, OpaqueWhite) : OpaqueWhite; return true;
        case 'f': face = on ? NextOf(text.faces, faceIndex, std::string(DefaultFace)) : DefaultFace; return true;
        case 's': size = on ? NextOf(text.sizes, sizeIndex, text.size) : text.size; return true;
        default: return false;
        }
    }
    // The text an %i or %u code inserts.
    std::string Item(char code) {
        if (code == 'i') {
            // The index moves on even when the list is too short; the code then inserts nothing.
            const std::size_t index = integerIndex++;
            return index < text.integers.size() ? std::to_string(text.integers[index]) : std::string();
        }
        const std::size_t index = typeIndex++;
        return index < text.soldierTypes.size() ? SoldierTypeName(text.soldierTypes[index]) : std::string();
    }
    std::string Icon() { return NextOf(text.icons, iconIndex, std::string()); }
    float Width(const std::string& s) const { return InterfaceTextWidth(s, static_cast<float>(size), face); }
    float Height(const std::string& s) const { return InterfaceTextHeight(s, static_cast<float>(size), face); }
};

// The text with every percent code pair left out.
std::string WithoutCodes(const std::string& text) {
    std::string plain;
    // The step over the letter also drops a lone percent sign at the end of the text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%')
            ++i;
        else
            plain += text[i];
    }
    return plain;
}

struct BreakCandidate {
    std::size_t position;  // of the space in its line
    int height;
};

}  // namespace

void RichText::Set(const std::string& formatText, const std::vector<RichTextArgument>& arguments, bool fromArray) {
    // New arguments for an unchanged format take effect only after a Clear. Clear leaves the
    // format empty, so an empty text set next also returns here, with no lines laid out.
    if (formatText == format) return;
    Clear();
    format = formatText;
    CodeUses uses;
    std::size_t next = 0;
    // Stops one short of the end because a code needs a letter after its percent sign. The letter
    // is consumed with the sign, so "%%c" is the code '%' followed by a plain c, not a colour
    // code.
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        const char code = format[++i];
        if (!uses.TakesArgument(code, fromArray) || next >= arguments.size()) continue;
        const RichTextArgument& argument = arguments[next++];
        const int number = static_cast<int>(argument.number);
        switch (code) {
        case 'c': colours.push_back(static_cast<PackedColor>(argument.number)); break;
        case 'f': faces.push_back(argument.text); break;
        case 's': sizes.push_back(number); break;
        case 'i': integers.push_back(number); break;
        case 'u': soldierTypes.push_back(number); break;
        case 't': icons.push_back(argument.text); break;
        default: break;
        }
    }
    Layout();
}

// Splits the words, then walks the format to learn which kind each word is. For "%cHP%c %i" with
// "4294901760 75", the first %c takes 4294901760 (0xFFFF0000, opaque red), the second takes none,
// and %i takes 75.
void RichText::SetFromString(const std::string& formatText, const std::string& argumentText) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < argumentText.size()) {
        // Without a further space find returns npos, which min turns into the end of the text.
        // Repeated spaces give empty spans, which are skipped.
        const std::size_t end = std::min(argumentText.find(' ', start), argumentText.size());
        if (end > start) words.push_back(argumentText.substr(start, end - start));
        start = end + 1;
    }
    std::vector<RichTextArgument> arguments;
    CodeUses uses;
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < formatText.size() && next < words.size(); ++i) {
        if (formatText[i] != '%') continue;
        const char code = formatText[++i];
        if (code == 'u' || !uses.TakesArgument(code, true)) continue;
        RichTextArgument argument;
        argument.code = code;
        const std::string& word = words[next++];
        if (code == 'f' || code == 't')
            argument.text = word;
        else if (code == 'c')
            argument.number = ColorFromArgb(static_cast<uint32_t>(std::strtoull(word.c_str(), nullptr, 10)));
        else
            argument.number = std::strtol(word.c_str(), nullptr, 10);
        arguments.push_back(argument);
    }
    // Set walks the format again under the same fromArray rule, so each argument lands on the code
    // it was read for. It also drops them all if the format has not changed.
    Set(formatText, arguments, true);
}

// Width and base size survive; the rest of the content goes, including the format that Set
// compares with.
void RichText::Clear() {
    format.clear();
    icons.clear();
    soldierTypes.clear();
    integers.clear();
    colours.clear();
    sizes.clear();
    faces.clear();
    lines.clear();
    lineHeights.clear();
}

// Fills lines greedily and, once one grows wider than the width, cuts it at its last space. It
// rebuilds everything from the format and the lists, so it can be called again after a change of
// width or size.
void RichText::Layout() {
    lines.assign(1, std::string());
    lineHeights.clear();
    RichTextPen pen(*this);
    float lineWidth = 0.0f, lineHeight = 0.0f;
    std::vector<BreakCandidate> candidates;

    // Starts a new line holding text after closing the current one at the given height.
    auto newLine = [&](float closingHeight, const std::string& text) {
        lineHeights.push_back(ClampToInt(closingHeight, "a text line's height"));
        lines.push_back(text);
        // The stored positions count from the start of the closed line and mean nothing in the new
        // one.
        candidates.clear();
    };
    // An inserted item or icon too wide for what is left of the line moves to a line of its own.
    auto place = [&](char code, float itemWidth, float itemHeight) {
        lineWidth += itemWidth;
        std::string& line = lines.back();
        // The code's own two characters are already on the line. If they are all it holds, the
        // item stays even when too wide, since moving it would only leave an empty line behind.
        if (lineWidth > width && line.size() > 2) {
            // Takes the code back off this line so that it opens the next one; Draw then meets it
            // there.
            line.resize(line.size() - 2);
            newLine(lineHeight, std::string("%") + code);
            lineWidth = itemWidth;
            lineHeight = itemHeight;
        } else {
            lineHeight = std::max(lineHeight, itemHeight);
        }
    };

    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        lines.back() += c;
        if (c == '%') {
            if (i + 1 >= format.size()) break;
            const char code = format[++i];
            lines.back() += code;
            // Switching codes take no room but stay in the line, so that Draw changes its pen at
            // the same place.
            if (pen.Switch(code)) continue;
            // An item is measured as a whole and its spaces are not break candidates, so a name of
            // several words is not split.
            if (code == 'i' || code == 'u') {
                const std::string item = pen.Item(code);
                place(code, pen.Width(item), pen.Height(item));
            } else if (code == 't') {
                int pictureWidth = 0, pictureHeight = 0;
                InterfacePictureSize(pen.Icon(), pictureWidth, pictureHeight);
                place(code, static_cast<float>(pictureWidth), static_cast<float>(pictureHeight));
            }
            continue;
        }
        const std::string character(1, c);
        // The first character of a line sets its height; place can raise it for items and icons.
        if (lineWidth < 1.0f) lineHeight = pen.Height(character);
        lineWidth += pen.Width(character);
        if (c == ' ')
            candidates.push_back({lines.back().size() - 1, ClampToInt(pen.Height(character), "a text line's height")});
        // A word with no space before it on its line runs on past the width, as there is nowhere
        // to cut.
        if (lineWidth <= width || candidates.empty()) continue;
        const BreakCandidate cut = candidates.back();
        // The space that overflowed stays at the end of the closed line and the next one starts
        // empty. It is itself the last candidate, so the height comes from the one before it.
        if (c == ' ') {
            const float previous =
                candidates.size() > 1 ? static_cast<float>(candidates[candidates.size() - 2].height) : lineHeight;
            newLine(std::max(lineHeight, previous), std::string());
            lineWidth = 0.0f;
            lineHeight = 0.0f;
        } else {
            // Moves the unfinished word down and leaves the space behind. At 10 pixels a character
            // and a width of 100, "aaaa bbbbbb" reaches 110 on the last b, is cut at position 4,
            // and becomes "aaaa " and "bbbbbb", the new line starting 60 wide.
            const std::string moved = lines.back().substr(cut.position + 1);
            lines.back().resize(cut.position + 1);
            newLine(std::max(lineHeight, static_cast<float>(cut.height)), moved);
            // The moved text keeps its codes, but their characters are not printed and must not be
            // measured.
            const std::string plain = WithoutCodes(moved);
            lineWidth = pen.Width(plain);
            lineHeight = pen.Height(plain);
        }
    }
    // An empty last line, left when the text ends on an overflowing space, gets no height. Draw
    // stops at the shorter of the two lists and so passes over it.
    if (!lines.back().empty()) lineHeights.push_back(ClampToInt(lineHeight, "a text line's height"));
}

void RichText::Draw(float x, float y) const {
    RichTextPen pen(*this);
    float centre = y;
    for (std::size_t n = 0; n < lines.size() && n < lineHeights.size(); ++n) {
        // Centres lie half of each neighbouring line apart, with halves rounded down: heights 20
        // and 30 give 25, heights 15 and 15 give 14.
        if (n > 0) centre += static_cast<float>(lineHeights[n - 1] / 2 + lineHeights[n] / 2);
        float penX = x;
        std::string run;
        // Prints the gathered characters with the pen as it stands and moves on by their width. It
        // has to run before a code changes colour, face or size, or the earlier text would take
        // the new look.
        auto drawRun = [&]() {
            if (run.empty()) return;
            PrintText(run, penX, centre - pen.Height(run) / 2.0f, pen.colour, static_cast<float>(pen.size), pen.face);
            penX += pen.Width(run);
            run.clear();
        };
        const std::string& line = lines[n];
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '%') {
                run += line[i];
                continue;
            }
            drawRun();
            if (i + 1 >= line.size()) break;
            const char code = line[++i];
            if (pen.Switch(code)) continue;
            if (code == 'i' || code == 'u') {
                run = pen.Item(code);
                drawRun();
            } else if (code == 't') {
                // The name is taken before the texture check, so the place in the icon list
                // advances even when nothing can be drawn.
                const std::string icon = pen.Icon();
                if (!UiIconTexture) continue;
                // One shared texture is reloaded for each icon, so its width is valid only after
                // this call.
                UiIconTexture->LoadInterface(icon);
                const float pictureWidth = static_cast<float>(UiIconTexture->Width());
                Draw::SpriteRotated(penX + pictureWidth / 2.0f, centre, 0.0f, 1.0f, *UiIconTexture, 1.0f);
                penX += pictureWidth;
            }
        }
        drawRun();
    }
}
