#include "core/SectionReader.h"

#include "core/TextLine.h"
#include "core/WholeNumber.h"

namespace {

// The rows of the files read by sections (levels, menu layouts, campaign and model lists) may be
// this long.
constexpr std::size_t kLongestLine = 511;
constexpr std::size_t kLongestCountLine = 19;

void SkipLine(std::istream& stream) { stream.ignore(kLongestLine + 1, '\n'); }

}  // namespace

bool FindLine(std::ifstream& stream, const std::string& text) {
    if (!stream.is_open()) {
        return false;
    }
    // A search that failed before left the stream failed, and a failed stream ignores the seek.
    stream.clear();
    stream.seekg(0);
    std::string line;
    for (;;) {
        const std::streampos lineStart = stream.tellg();
        if (!ReadTextLine(stream, line, kLongestLine)) {
            return false;
        }
        if (line == text) {
            stream.seekg(lineStart);
            return true;
        }
    }
}

bool ReadIntValue(std::istream& stream, int& value) {
    SkipLine(stream);
    std::string line;
    // A line cut at its 19th character may have lost digits: its number is not the one written.
    const bool cut = !ReadTextLine(stream, line, kLongestCountLine) && !stream.eof();
    const std::size_t separator = line.find_first_of(" \t");
    value = 0;
    const bool number = separator != std::string::npos && ReadWholeNumber(line.c_str() + separator + 1, value);
    SkipLine(stream);
    return !cut && number;
}

int LineOfStreamPosition(std::ifstream& stream) {
    const std::streamoff at = stream.tellg();
    stream.seekg(0);
    int line = 1;
    for (std::streamoff left = at; left > 0; --left) {
        if (stream.get() == '\n') ++line;
    }
    return line;
}
