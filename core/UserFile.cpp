#include "core/UserFile.h"

#include "core/DataFault.h"
#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "core/UserFilePlatform.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

constexpr const char* TemporarySuffix = ".tmp";
constexpr const char* KeptAsideSuffix = ".bad";
constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

UserFile::Writer writer = nullptr;
// Files that could be neither read nor kept aside: writing them would lose what they hold.
std::set<std::string> refusedPaths;

// False when the file cannot be opened or a read fails before its end.
bool ReadAll(const std::string& path, std::string& bytes) {
    bytes.clear();
    FILE* file = OpenGamePath(path, "rb");
    if (!file) {
        return false;
    }
    char block[4096];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, count);
    }
    const bool whole = std::ferror(file) == 0;
    std::fclose(file);
    return whole;
}

void RemoveFile(const std::string& path) { std::remove(ToNativePath(path).c_str()); }

}  // namespace

UserFile::ReadResult UserFile::Read(const std::string& path, std::string& bytes) {
    bytes.clear();
    if (!UserFilePlatform::Exists(path)) {
        return ReadResult::Missing;
    }
    if (ReadAll(path, bytes)) {
        return ReadResult::Read;
    }
    bytes.clear();
    KeepAside(path);
    return ReadResult::KeptAside;
}

UserFile::ReadResult UserFile::ReadText(const std::string& path, std::string& text) {
    const ReadResult result = Read(path, text);
    if (text.compare(0, 3, ByteOrderMark) == 0) {
        text.erase(0, 3);
    }
    // Windows line ends lose their '\r'; a lone '\r' (old Macintosh files) ends a line too.
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines += text[i];
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            lines += '\n';
        }
    }
    text = std::move(lines);
    return result;
}

bool UserFile::Write(const std::string& path, const std::string& bytes) {
    if (refusedPaths.count(path)) {
        return false;
    }
    CreateDirectories(path);
    const std::string temporary = path + TemporarySuffix;
    std::string check;
    const bool written = (writer ? writer : UserFilePlatform::WriteDurably)(temporary, bytes) &&
                         ReadAll(temporary, check) && check == bytes && UserFilePlatform::RenameOver(temporary, path);
    if (!written) {
        RemoveFile(temporary);
    }
    return written;
}

bool UserFile::WriteText(const std::string& path, const std::string& text) {
    std::string bytes;
    for (char c : text) {
        if (c == '\n') {
            bytes += UserFilePlatform::LineEnd;
        } else {
            bytes += c;
        }
    }
    return Write(path, bytes);
}

bool UserFile::KeepAside(const std::string& path) {
    // The first free name; when all are taken the last is replaced, so the oldest copies (most likely
    // the player's own progress) survive any number of damaged files.
    int slot = 1;
    while (slot < MostKeptAside && UserFilePlatform::Exists(KeptAsidePath(path, slot))) {
        ++slot;
    }
    const std::string aside = KeptAsidePath(path, slot);
    if (UserFilePlatform::RenameOver(path, aside)) {
        ReportDataFault(path, 0, "the file cannot be used; it is kept as " + aside);
        return true;
    }
    refusedPaths.insert(path);
    ReportDataFault(path, 0, "the file cannot be used nor kept aside; it is not written over");
    return false;
}

std::string UserFile::KeptAsidePath(const std::string& path, int slot) {
    return path + KeptAsideSuffix + (slot > 1 ? std::to_string(slot) : std::string());
}

void UserFile::SetWriter(Writer replacement) { writer = replacement; }
