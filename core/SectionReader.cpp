#include "core/SectionReader.h"

#include "core/TextLine.h"
#include "core/WholeNumber.h"

#include <limits>

namespace {

// The rows of the files read by sections (levels, menu layouts, campaign and model lists) may be
// this long.
constexpr std::size_t kLongestLine = 511;
constexpr std::size_t kLongestCountLine = 19;

void SkipLine(std::istream& stream) { stream.ignore(kLongestLine + 1, '\n'); }

// The rest of a line however long it runs.
void SkipWholeLine(std::istream& stream) { stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }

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
            if (stream.eof()) {
                return false;
            }
            // A line too long for a row names no section; those after it are still found.
            stream.clear();
            SkipWholeLine(stream);
            continue;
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
    std::streamoff at = 0;
    std::string line;
    // The whole file is read: a name written a second time further on must be known.
    for (int lineNumber = 1;; ++lineNumber) {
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
            if (c == '\r' || tooLong) {
                continue;
            }
            if (line.size() >= kLongestLine) {
                tooLong = true;
                continue;
            }
            line.push_back(static_cast<char>(c));
        }
        if (!read) {
            break;
        }
        // A line too long for a row names no section.
        if (tooLong) {
            continue;
        }
        for (Found& section : found) {
            if (section.name != line) {
                continue;
            }
            if (section.start < 0) {
                section.start = start;
                section.line = lineNumber;
            } else if (section.repeatLine == 0) {
                section.repeatLine = lineNumber;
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

int SectionIndex::RepeatLine(const std::string& name) const {
    for (const Found& section : found) {
        if (section.name == name) {
            return section.repeatLine;
        }
    }
    return 0;
}
