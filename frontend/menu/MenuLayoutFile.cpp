#include "frontend/menu/MenuLayoutFile.h"

#include "core/NumberPrefix.h"
#include "core/WholeNumber.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

namespace {

constexpr std::array<const char*, MenuSectionCount> SectionNames{
    "Buttons", "DropDowns", "TextBoxes", "Sprites", "Buttons3D", "Plain", "Heading", "CheckBoxes", "Sliders"};
constexpr std::array<const char*, MenuSectionCount> ColumnHeaders{
    "cl\tid\tpos(x,y)\tdim(x,y)\thide\ttext", "cl\tid\tpos(x,y)\tdim(x,y)\thide\tnum,list",
    "cl\tid\tpos(x,y)\tdim(x,y)\thide\ttext", "cl\tid\tpos(x,y)\tdim(x,y)\thide\tnum,list",
    "cl\tid\tpos(x,y)\tdim(x,y)\thide\ttext", "cl\tid\tpos(x,y)\tdim(x,y)\thide\ttext",
    "cl\tid\tpos(x,y)\tdim(x,y)\thide\ttext", "cl\tid\tpos(x,y)\tdim(x,y)\thide\tnum,list",
    "cl\tid\tpos(x,y)\tdim(w,h)\thide\tbars"};

constexpr std::size_t LongestCountLine = 19;
constexpr std::size_t LongestRow = 511;
constexpr int LeadingColumns = 7;  // group, id, x, y, w, h, hidden
constexpr const char* FullDelimiters = "\n\t,()";
constexpr const char* TextDelimiters = "\n\t,";
constexpr const char* EmptyTextBox = "<NONE>";

// Walks a row as strtok would: each token ends at a delimiter, which is used up with it.
class RowTokens {
public:
    explicit RowTokens(const std::string& row) : row(row) {}

    bool Next(const char* delimiters, std::string& token) {
        const std::size_t start = row.find_first_not_of(delimiters, place);
        if (start == std::string::npos) {
            place = row.size();
            return false;
        }
        const std::size_t end = std::min(row.find_first_of(delimiters, start), row.size());
        token = row.substr(start, end - start);
        place = end < row.size() ? end + 1 : end;
        return true;
    }
    std::string Text(const char* delimiters) {
        std::string token;
        return Next(delimiters, token) ? token : std::string();
    }
    // A whole number alone within an int; otherwise the number the token starts with (held within
    // an int), or 0 when it starts with none, noted as the row's first unread number.
    int Int() {
        std::string token;
        if (!Next(FullDelimiters, token)) return 0;
        int value = 0;
        if (!ReadWholeNumber(token.c_str(), value))
            Note("the number " + token + " is no whole number and is read as " + std::to_string(value));
        return value;
    }
    // A whole number that cannot be negative: a negative one reads as 0, noted as the named value.
    int Count(const char* what) {
        const int value = Int();
        if (value >= 0) return value;
        Note(std::string("the ") + what + " " + std::to_string(value) + " is negative and is read as 0");
        return 0;
    }
    // The tokens left, not taken.
    int Left() const {
        RowTokens rest(row);
        rest.place = place;
        std::string token;
        int count = 0;
        while (rest.Next(FullDelimiters, token)) ++count;
        return count;
    }
    // A number alone within a float's range; otherwise the number the token starts with, or 0 when
    // it starts with none or one beyond a float, noted as the row's first unread number.
    float Float() {
        std::string token;
        if (!Next(FullDelimiters, token)) return 0.0f;
        float value = 0.0f;
        if (ReadDecimal(token, value)) return value;
        if (std::fabs(value) >= std::numeric_limits<float>::max()) value = 0.0f;
        Note("the number " + token + " is none a float holds and is read as " + Printed(value));
        return value;
    }
    // Notes why a value of the row was not read as written; the first such is kept.
    void Note(const std::string& why) {
        if (unread.empty()) unread = why;
    }
    // Why a number of the row was not read as written; "" when all were.
    const std::string& Unread() const { return unread; }

private:
    static std::string Printed(float value) {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text << value;
        return text.str();
    }

    const std::string& row;
    std::size_t place = 0;
    std::string unread;
};

// The text cut into lines; a last line without a line feed counts as a line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The first line equal to the name, searched from the start.
bool FindSection(const std::vector<std::string>& lines, const char* name, std::size_t& at) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == name) {
            at = i;
            return true;
        }
    }
    return false;
}

bool ContainsLine(const std::vector<std::string>& lines, const char* name, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == name) return true;
    return false;
}

bool IsSectionName(const std::string& line) {
    return std::find(SectionNames.begin(), SectionNames.end(), line) != SectionNames.end();
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\n") == std::string::npos; }

// The first line that names a section only in another spelling (another case, blanks around it),
// or lines.size(): such a section would not be read, and writing back would drop its rows.
std::size_t MisspeltSectionLine(const std::vector<std::string>& lines) {
    const auto folded = [](const std::string& line) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) return std::string();
        std::string word = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return word;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string word = folded(lines[i]);
        for (const char* name : SectionNames)
            if (lines[i] != name && word == folded(name)) return i;
    }
    return lines.size();
}

// The count after the key word's first tab or space; 0 without one.
int CountOf(const std::string& line) {
    const std::size_t gap = line.find_first_of("\t ");
    if (gap == std::string::npos) return 0;
    const long value = std::strtol(line.c_str() + gap + 1, nullptr, 10);
    return value < 0 ? 0 : static_cast<int>(std::min<long>(value, INT_MAX));
}

// A key word, a gap and a whole number of rows alone.
bool IsWholeCountLine(const std::string& line) {
    const std::size_t gap = line.find_first_of("\t ");
    int count = 0;
    return gap != std::string::npos && ReadWholeNumber(line.c_str() + gap + 1, count) && count >= 0;
}

// A key word, a gap and a number, short enough to be read as a section's count.
bool IsCountLine(const std::string& line) {
    const std::size_t gap = line.find_first_of("\t ");
    if (line.size() > LongestCountLine || gap == 0 || gap == std::string::npos) return false;
    const char* const number = line.c_str() + gap + 1;
    char* end = nullptr;
    std::strtol(number, &end, 10);
    return end != number;
}

// The blocks of lines no section of the game's took that stand as a section of another name: the
// name, a count line, a heading and the rows up to the count, an empty line or a line read already.
std::string OtherSections(const std::vector<std::string>& lines, std::vector<bool>& taken) {
    std::string out;
    const auto takes = [&](std::size_t i) {
        return i < lines.size() && !taken[i] && !IsBlank(lines[i]) && !IsSectionName(lines[i]);
    };
    for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
        if (!takes(at) || !takes(at + 1) || !IsCountLine(lines[at + 1])) continue;
        std::size_t end = at + 2;
        if (takes(end)) {  // the heading
            ++end;
            const int count = CountOf(lines[at + 1]);
            for (int row = 0; row < count && takes(end); ++row) ++end;
        }
        out += "\n";
        for (std::size_t i = at; i < end; ++i) {
            out += lines[i] + "\n";
            taken[i] = true;
        }
        at = end - 1;
    }
    return out;
}

// A count, then as many items. A count that is no count of what follows is noted; the items the row
// holds are all read then, so that a mistyped count does not hide them.
std::vector<std::string> ReadItems(RowTokens& tokens) {
    std::string written;
    if (!tokens.Next(FullDelimiters, written)) return {};
    const int held = tokens.Left();
    int count = 0;
    if (!ReadWholeNumber(written.c_str(), count) || count < 0) {
        tokens.Note("the count " + written + " is no count; the " + std::to_string(held) + " items after it are read");
        count = held;
    } else if (count != held) {
        tokens.Note("the count " + written + " differs from the " + std::to_string(held) + " items the row holds");
    }
    std::vector<std::string> items;
    std::string item;
    for (int i = 0; i < count && tokens.Next(FullDelimiters, item); ++i) items.push_back(item);
    return items;
}

// False when the row has too few of the seven leading columns to be a widget. unread tells a position
// or size not read as written.
bool ReadRow(MenuSection section, const std::string& line, MenuLayoutRow& row, std::string& unread) {
    RowTokens tokens(line);
    row = MenuLayoutRow();
    row.section = section;
    RowTokens counter(line);
    std::string column;
    for (int i = 0; i < LeadingColumns; ++i)
        if (!counter.Next(FullDelimiters, column)) return false;
    row.group = tokens.Int();
    row.id = tokens.Int();
    row.x = tokens.Float();
    row.y = tokens.Float();
    row.w = tokens.Float();
    row.h = tokens.Float();
    const int hidden = tokens.Int();
    // Written back as 1 or 0, another value would not come back as it was.
    if (hidden != 0 && hidden != 1)
        tokens.Note("the hide value " + std::to_string(hidden) + " is neither 0 nor 1 and is read as 1");
    row.hidden = hidden != 0;
    switch (section) {
    case MenuSection::Buttons:
    case MenuSection::Buttons3D:
    case MenuSection::Plain:
    case MenuSection::Heading: row.text = tokens.Text(TextDelimiters); break;
    case MenuSection::TextBoxes:
        row.text = tokens.Text(FullDelimiters);
        if (row.text == EmptyTextBox) row.text.clear();
        break;
    case MenuSection::DropDowns:
        row.text = tokens.Text(FullDelimiters);
        row.items = ReadItems(tokens);
        break;
    case MenuSection::Sprites:
    case MenuSection::CheckBoxes: row.items = ReadItems(tokens); break;
    case MenuSection::Sliders: row.bars = tokens.Count("bar count"); break;
    case MenuSection::Count: break;
    }
    unread = tokens.Unread();
    return true;
}

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void Append(std::string& out, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        std::string piece(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(&piece[0], piece.size(), format, arguments);
        piece.pop_back();
        out += piece;
    }
    va_end(arguments);
}

bool WholePixels(MenuSection section) {
    return section == MenuSection::Buttons || section == MenuSection::DropDowns || section == MenuSection::TextBoxes;
}

void AppendList(std::string& out, const std::vector<std::string>& items) {
    Append(out, "%i", static_cast<int>(items.size()));
    for (const std::string& item : items) out += "," + item;
    out += '\n';
}

void AppendRow(std::string& out, const MenuLayoutRow& row) {
    Append(out, "%i\t%i\t(%.2f,%.2f)\t", row.group, row.id, static_cast<double>(row.x), static_cast<double>(row.y));
    if (WholePixels(row.section))
        Append(out, "(%.0f,%.0f)\t%i\t", static_cast<double>(row.w), static_cast<double>(row.h), row.hidden ? 1 : 0);
    else
        Append(out, "(%.2f,%.2f)\t%i\t", static_cast<double>(row.w), static_cast<double>(row.h), row.hidden ? 1 : 0);
    switch (row.section) {
    case MenuSection::TextBoxes: out += (row.text.empty() ? std::string(EmptyTextBox) : row.text) + "\n"; break;
    case MenuSection::DropDowns:
        out += row.text + "\t";
        AppendList(out, row.items);
        break;
    case MenuSection::CheckBoxes:
        out += "\t";
        AppendList(out, row.items);
        break;
    case MenuSection::Sprites: AppendList(out, row.items); break;
    case MenuSection::Sliders: Append(out, "%i\n", row.bars); break;
    default: out += row.text + "\n"; break;
    }
}

}  // namespace

bool ReadMenuLayout(const std::string& text, std::vector<MenuLayoutRow>& rows, MenuLayoutFault* fault,
                    std::string* otherSections) {
    rows.clear();
    if (otherSections) otherSections->clear();
    const std::vector<std::string> lines = SplitLines(text);
    std::vector<bool> taken(lines.size(), false);
    const auto passOver = [fault](std::size_t line, std::string reason) {
        if (fault && fault->reason.empty()) *fault = {static_cast<int>(line), std::move(reason)};
        return false;
    };
    const auto keepOthers = [&](bool whole) {
        const std::string others = OtherSections(lines, taken);
        if (otherSections) *otherSections = others;
        // A line that no section took would be lost at the write-back.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!taken[i] && !IsBlank(lines[i])) return passOver(i + 1, "the line belongs to no section");
        return whole;
    };
    bool whole = true;
    if (const std::size_t misspelt = MisspeltSectionLine(lines); misspelt < lines.size()) {
        whole = passOver(misspelt + 1, "a section name is not spelt as the game writes it");
    }
    for (int s = 0; s < MenuSectionCount; ++s) {
        const char* name = SectionNames[static_cast<std::size_t>(s)];
        std::size_t at = 0;
        if (!FindSection(lines, name, at)) {
            // Sections from a missing one on are not read; any of them in the text would be lost.
            for (int later = s; later < MenuSectionCount; ++later)
                if (ContainsLine(lines, SectionNames[static_cast<std::size_t>(later)]))
                    return passOver(0, std::string("the section ") + name + " is missing or not found");
            if (s == 0 && !IsBlank(text)) return passOver(0, "no section of a menu layout was found");
            return keepOthers(whole);
        }
        // Only the first section of a name is read.
        if (ContainsLine(lines, name, at + 1)) whole = passOver(0, std::string("the section ") + name + " repeats");
        taken[at] = true;
        if (at + 1 >= lines.size()) continue;
        taken[at + 1] = true;
        if (at + 2 < lines.size()) taken[at + 2] = true;
        if (lines[at + 1].size() > LongestCountLine) return passOver(at + 2, "the count line is too long");
        const int count = CountOf(lines[at + 1]);
        // Written back from the rows read, another count would not come back as it was.
        if (!IsWholeCountLine(lines[at + 1])) whole = passOver(at + 2, "the count line holds no whole number of rows");
        const auto section = static_cast<MenuSection>(s);
        std::size_t next = at + 3;
        for (int r = 0; r < count && next < lines.size(); ++r, ++next) {
            MenuLayoutRow row;
            std::string unread;
            if (lines[next].size() > LongestRow || !ReadRow(section, lines[next], row, unread)) {
                if (!lines[next].empty()) {
                    return passOver(next + 1, lines[next].size() > LongestRow ? "the row is too long"
                                                                              : "the row has too few columns");
                }
                continue;
            }
            row.line = static_cast<int>(next + 1);
            // The widget stands where it can; the file keeps what was written.
            if (!unread.empty()) whole = passOver(next + 1, unread);
            taken[next] = true;
            rows.push_back(row);
        }
    }
    return keepOthers(whole);
}

std::string WriteMenuLayout(const std::vector<MenuLayoutRow>& rows, const std::string& otherSections) {
    std::string out;
    for (int s = 0; s < MenuSectionCount; ++s) {
        const auto section = static_cast<MenuSection>(s);
        int count = 0;
        for (const MenuLayoutRow& row : rows) count += row.section == section ? 1 : 0;
        Append(out, "%s%s\ncnt: %i\n%s\n", s == 0 ? "" : "\n", SectionNames[static_cast<std::size_t>(s)], count,
               ColumnHeaders[static_cast<std::size_t>(s)]);
        for (const MenuLayoutRow& row : rows)
            if (row.section == section) AppendRow(out, row);
    }
    return out + otherSections;
}
