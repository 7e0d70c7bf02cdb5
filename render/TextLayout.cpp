/*
 * Breaks text into lines, for measuring and for drawing alike, so both wrap at the same places.
 * LayoutLine handles one line and reports how many source bytes it used; callers add that to their
 * start and call again until the text ends. When drawing, it embeds colour runs as markers in the
 * line, which ReadColourMarker decodes.
 */
#include "render/TextLayout.h"

#include "render/Font.h"

namespace {

// The byte order must match ReadColourMarker: after the marker come bits 24-31, 0-7, 8-15 and
// 16-23, so 0x11223344 is written as 11, 44, 33, 22.
void WriteColourMarker(std::string& out, PackedColor colour) {
    out += ColourMarker;
    out += static_cast<char>(colour >> 24);
    out += static_cast<char>(colour & 0xFF);
    out += static_cast<char>(colour >> 8 & 0xFF);
    out += static_cast<char>(colour >> 16 & 0xFF);
}

}  // namespace

float GlyphAdvance(const Font& font, const TextMetrics& metrics, unsigned char code) {
    // The advance as a fraction of the glyph size: a width of 8 in a font 16 pixels high is 0.5,
    // which at glyph size 32 moves the pen by 16.
    const float units = font.fixedWidth ? metrics.fixedAdvance
                                        : static_cast<float>(font.widths[code]) / static_cast<float>(font.pixelHeight);
    return units * metrics.glyphSize;
}

LaidOutLine LayoutLine(const std::string& text, const std::vector<ColorRun>& runs, int32_t start, bool markers,
                       const Font& font, const TextMetrics& metrics) {
    LaidOutLine line;
    const auto length = static_cast<int32_t>(text.size());
    size_t run = 0;
    while (run < runs.size() && runs[run].position < start) ++run;  // runs before the line are skipped
    size_t spaceLineLength = 0;                                     // line text up to its last space
    int32_t afterSpace = -1;                                        // source index after that space
    int32_t index = start;
    while (index < length) {
        // Markers go in before the character at their position, so the colour already applies to
        // it. Runs must be in ascending order, as the cursor only moves forward.
        if (markers)
            for (; run < runs.size() && runs[run].position == index; ++run)
                WriteColourMarker(line.text, runs[run].colour);
        const auto code = static_cast<unsigned char>(text[index]);
        if (code == '\n') {
            ++index;
            break;
        }
        // Other control characters are consumed but add neither text nor width.
        if (code < 32) {
            ++index;
            continue;
        }
        line.width += GlyphAdvance(font, metrics, code);
        // The index > start test accepts the first byte of a line even if it is wider than the
        // wrap width; without it nothing would be consumed and the callers would loop forever.
        if (metrics.wrapWidth > 0.0f && line.width >= metrics.wrapWidth && index > start) {
            line.width = metrics.wrapWidth;
            // Goes back to the last space, which stays on this line: with advances of 10 and a
            // wrap width of 45, "ab cd" overflows at 'd', keeps "ab " and resumes at index 3. With
            // no space, the line is cut before the current character.
            if (afterSpace >= 0) {
                // The line's length and the source index are tracked apart because markers and
                // skipped control characters make them differ.
                line.text.resize(spaceLineLength);
                index = afterSpace;
            }
            break;
        }
        line.text += static_cast<char>(code);
        ++index;
        if (code == ' ') {
            spaceLineLength = line.text.size();
            afterSpace = index;
        }
    }
    line.consumed = index - start;
    return line;
}

TextExtent MeasureLines(const std::string& text, const Font& font, const TextMetrics& metrics) {
    TextExtent extent{0.0f, 0.0f};
    const auto length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < length) {
        const LaidOutLine line = LayoutLine(text, {}, start, false, font, metrics);
        start += line.consumed;
        if (line.width > extent.width) extent.width = line.width;
        // An empty line counts only if more text follows: at glyph size 16, "a\n\nb" is 48 high,
        // but "a\n\n" is 16.
        if (start < length || !line.text.empty()) extent.height += metrics.glyphSize;
    }
    return extent;
}

// The caller must make sure that four bytes follow at. Going through unsigned char keeps bytes
// above 127 from sign-extending into the other channels.
PackedColor ReadColourMarker(const std::string& text, size_t at) {
    const auto byte = [&](size_t offset) {
        return static_cast<uint32_t>(static_cast<unsigned char>(text[at + offset]));
    };
    return byte(1) << 24 | byte(3) << 8 | byte(4) << 16 | byte(2);
}
