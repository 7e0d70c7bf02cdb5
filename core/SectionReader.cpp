#include "core/SectionReader.h"

#include "core/TextLine.h"

#include <cstdlib>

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

void ReadIntValue(std::istream& stream, int& value) {
    SkipLine(stream);
    std::string line;
    ReadTextLine(stream, line, kLongestCountLine);
    const std::size_t separator = line.find_first_of(" \t");
    value = separator == std::string::npos ? 0 : std::atoi(line.c_str() + separator + 1);
    SkipLine(stream);
}
