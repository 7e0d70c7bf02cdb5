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

SectionIndex::SectionIndex(std::ifstream& stream, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        found.push_back({name});
    }
    if (!stream.is_open()) {
        return;
    }
    stream.clear();
    stream.seekg(0);
    std::streambuf* buffer = stream.rdbuf();
    std::size_t missing = found.size();
    std::streamoff at = 0;
    std::string line;
    for (int lineNumber = 1; missing > 0; ++lineNumber) {
        // The line's bytes are counted as they are read: asking the stream where it stands each line
        // would cost a call to the system a line.
        const std::streamoff start = at;
        line.clear();
        bool read = false;
        bool tooLong = false;
        for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
            ++at;
            read = true;
            if (c == '\n') {
                break;
            }
            if (c == '\r') {
                continue;
            }
            if (line.size() >= kLongestLine) {
                tooLong = true;
                break;
            }
            line.push_back(static_cast<char>(c));
        }
        if (!read || tooLong) {
            break;
        }
        for (Found& section : found) {
            if (section.start < 0 && section.name == line) {
                section.start = start;
                section.line = lineNumber;
                --missing;
            }
        }
    }
    stream.clear();
}

bool SectionIndex::Seek(std::ifstream& stream, const std::string& name, int& line) const {
    stream.clear();
    for (const Found& section : found) {
        if (section.name == name && section.start >= 0) {
            stream.seekg(section.start);
            line = section.line;
            return true;
        }
    }
    stream.setstate(std::ios::failbit);
    return false;
}
