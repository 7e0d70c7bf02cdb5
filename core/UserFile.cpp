#include "core/UserFile.h"

#include "core/DataFault.h"
#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "core/TextLine.h"
#include "core/UserFilePlatform.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

constexpr const char* TemporarySuffix = ".tmp";
constexpr const char* KeptAsideSuffix = ".bad";

UserFile::Writer writer = nullptr;
// Files that could be neither read nor kept aside: writing them would lose what they hold.
std::set<std::string> refusedPaths;

// At most maxBytes of the file; false when the file cannot be opened or a read fails before its
// end.
bool ReadAll(const std::string& path, std::string& bytes, std::size_t maxBytes = std::string::npos) {
    bytes.clear();
    FILE* file = OpenGamePath(path, "rb");
    if (!file) {
        return false;
    }
    char block[4096];
    std::size_t count;
    while (bytes.size() < maxBytes &&
           (count = std::fread(block, 1, std::min(sizeof block, maxBytes - bytes.size()), file)) > 0) {
        bytes.append(block, count);
    }
    const bool whole = std::ferror(file) == 0;
    std::fclose(file);
    return whole;
}

void RemoveFile(const std::string& path) { std::remove(ToNativePath(path).c_str()); }

}  // namespace

UserFile::ReadResult UserFile::Read(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    if (!UserFilePlatform::Exists(path)) {
        return ReadResult::Missing;
    }
    if (ReadAll(path, bytes, maxBytes)) {
        return ReadResult::Read;
    }
    bytes.clear();
    KeepAside(path);
    return ReadResult::KeptAside;
}

UserFile::ReadResult UserFile::ReadText(const std::string& path, std::string& text, std::size_t maxBytes) {
    const ReadResult result = Read(path, text, maxBytes);
    text = WithLineFeeds(text);
    return result;
}

bool UserFile::Write(const std::string& path, const std::string& bytes) {
    if (refusedPaths.count(path)) {
        ReportDataFault(path, 0, "the file is not saved: it could not be kept aside, and saving would lose it");
        return false;
    }
    CreateDirectories(path);
    const std::string temporary = path + TemporarySuffix;
    std::string check;
    const bool written = (writer ? writer : UserFilePlatform::WriteDurably)(temporary, bytes) &&
                         ReadAll(temporary, check) && check == bytes && UserFilePlatform::RenameOver(temporary, path);
    if (!written) {
        RemoveFile(temporary);
        // The player would otherwise find the changes of this run gone without a word.
        ReportDataFault(path, 0, "the file cannot be written; it keeps what it held and this save is lost");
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

namespace {

// The first free name; when all are taken the last is replaced, so the oldest copies (most likely
// the player's own progress) survive any number of damaged files.
std::string FreeAsidePath(const std::string& path) {
    int slot = 1;
    while (slot < UserFile::MostKeptAside && UserFilePlatform::Exists(UserFile::KeptAsidePath(path, slot))) {
        ++slot;
    }
    return UserFile::KeptAsidePath(path, slot);
}

}  // namespace

bool UserFile::KeepAside(const std::string& path) {
    const std::string aside = FreeAsidePath(path);
    if (UserFilePlatform::RenameOver(path, aside)) {
        ReportDataFault(path, 0, "the file cannot be used; it is kept as " + aside);
        return true;
    }
    refusedPaths.insert(path);
    ReportDataFault(path, 0, "the file cannot be used nor kept aside; it is not written over");
    return false;
}

bool UserFile::KeepCopyAside(const std::string& path, std::string& aside) {
    aside = FreeAsidePath(path);
    // The file itself stays whole beside it, so no kept copy is written over for its sake.
    if (UserFilePlatform::Exists(aside)) {
        ReportDataFault(path, 0,
                        "every name for a copy kept aside is taken, up to " + aside +
                            "; it is not written over until one of them is moved away");
        return false;
    }
    std::string bytes;
    if (ReadAll(path, bytes) && Write(aside, bytes)) {
        return true;
    }
    ReportDataFault(path, 0, "the file cannot be copied aside; it is not written over");
    return false;
}

std::string UserFile::KeptAsidePath(const std::string& path, int slot) {
    return path + KeptAsideSuffix + (slot > 1 ? std::to_string(slot) : std::string());
}

void UserFile::SetWriter(Writer replacement) { writer = replacement; }
