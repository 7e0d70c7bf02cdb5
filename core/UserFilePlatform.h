#pragma once

#include <string>

// The file system operations behind UserFile, on game paths: Win32 on Windows, POSIX on the host.
namespace UserFilePlatform {

// What the platform ends a text line with.
extern const char* const LineEnd;

// False only when the file is known to be absent: a path that cannot be checked counts as present.
bool Exists(const std::string& path);
// Writes the bytes to the file (made or emptied first) and flushes them to the disk before
// returning; false when any step fails.
bool WriteDurably(const std::string& path, const std::string& bytes);
// Renames from to to, replacing an existing to in one step, and makes the rename reach the disk.
bool RenameOver(const std::string& from, const std::string& to);

}  // namespace UserFilePlatform
