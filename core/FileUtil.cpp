/*
 * Cuts paths at their last backslash or dot by plain text search, and reads or measures files
 * opened through the game path helpers. ReadNonEmptyLines builds on ReadWholeFile in text mode, so
 * '\r' is gone before the split at '\n', while ReadFileLines goes line by line through a stream.
 * ReadWholeFile sizes its string with BytesLeftInFile, which must put the position back for the
 * reading to begin at the start.
 */
#include "core/FileUtil.h"

#include "core/GamePath.h"
#include "core/MakeDirectory.h"
#include "core/TextLine.h"
#include "core/TextUtil.h"

#include <algorithm>
#include <cstring>

void CreateDirectories(const std::string& path) {
    for (std::size_t end = path.find('\\'); end != std::string::npos; end = path.find('\\', end + 1)) {
        // A leading backslash would give an empty name, so it is passed over. For "a\b\c.txt" the
        // loop makes "a" and then "a\b", since MakeDirectory makes only one folder per call.
        if (end > 0) {
            MakeDirectory(path.substr(0, end));
        }
    }
}

std::string GetDirectory(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string GetFileName(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GetExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string StripExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string ReadWholeFile(const std::string& path, bool binary) {
    FILE* file = OpenGamePath(path, binary ? "rb" : "r");
    if (!file) {
        return {};
    }
    std::string contents;
    // Only a reservation: a 0 here costs reallocations but no content, as the loop runs until
    // fread returns nothing.
    contents.reserve(BytesLeftInFile(file));
    char block[2048];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
        // A zero at byte 100 drops the rest of this block only; the next block is appended as
        // usual.
        const char* zero = static_cast<const char*>(std::memchr(block, 0, count));
        contents.append(block, zero ? static_cast<std::size_t>(zero - block) : count);
    }
    std::fclose(file);
    if (!binary) {
        contents.erase(std::remove(contents.begin(), contents.end(), '\r'), contents.end());
    }
    return contents;
}

bool ReadFileLines(std::vector<std::string>& lines, const std::string& path) {
    std::ifstream stream;
    if (!OpenGameStream(stream, path)) {
        return false;
    }
    std::string line;
    while (ReadTextLine(stream, line) && !line.empty()) {
        lines.push_back(line);
    }
    return true;
}

void ReadNonEmptyLines(std::vector<std::string>& lines, const std::string& path) {
    SplitString(ReadWholeFile(path, false), lines, "\n");
}

long GetFileLength(const std::string& path) {
    FILE* file = OpenGamePath(path, "rb");
    if (!file) {
        return 0;
    }
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fclose(file);
    return length;
}

std::size_t BytesLeftInFile(std::FILE* file) {
    const long start = std::ftell(file);
    // ftell reports failure as -1; testing that first leaves the position unmoved.
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return 0;
    }
    const long end = std::ftell(file);
    if (std::fseek(file, start, SEEK_SET) != 0) {
        return 0;
    }
    return end > start ? static_cast<std::size_t>(end - start) : 0;
}
