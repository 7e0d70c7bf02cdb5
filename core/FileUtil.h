#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Path, file and line helpers. Paths use the backslash as their only separator; files are opened
// through OpenGamePath.

// Makes every folder named by a prefix of path that ends before a backslash, shortest first; the
// part after the last backslash is not made. Folders that exist or cannot be made are ignored.
void CreateDirectories(const std::string& path);
std::string GetDirectory(const std::string& path);  // through the last backslash; "" without one
std::string GetFileName(const std::string& path);   // after the last backslash; all without one
std::string GetExtension(const std::string& path);  // after the last dot; "" without one
// Before the last dot; the whole path without one; "" when the only dot is the first character.
std::string StripExtension(const std::string& path);

// The whole file ("" when it cannot be opened), read in blocks of which each is kept only up to its
// first zero byte. In text mode every '\r' is dropped.
std::string ReadWholeFile(const std::string& path, bool binary);
// Appends the file's lines to lines (not emptied first) up to the first empty line or the end.
// False when the file cannot be opened.
bool ReadFileLines(std::vector<std::string>& lines, const std::string& path);
// Replaces lines with every non-empty line of the file.
void ReadNonEmptyLines(std::vector<std::string>& lines, const std::string& path);
// 0 when the file cannot be opened.
long GetFileLength(const std::string& path);
// The bytes from an open file's position to its end, or 0 when they cannot be told; the position
// stays where it was.
std::size_t BytesLeftInFile(std::FILE* file);
