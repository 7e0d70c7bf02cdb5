#pragma once

#include <cstdio>
#include <fstream>
#include <string>

// Paths are written as the game names them, with the backslash as the only separator
// ("data\\models\\soldier.mbm"). Every file the game opens goes through these helpers, which map
// the separators to the platform's own.
std::string ToNativePath(const std::string& gamePath);

// fopen of the mapped path; null when it cannot be opened.
FILE* OpenGamePath(const std::string& gamePath, const char* mode);

// Opens an input stream on the mapped path in binary mode, so that positions read with tellg can
// be sought back to on both builds, with the C locale for every number read from it. Read lines
// with ReadTextLine, which drops the '\r' of Windows line ends.
bool OpenGameStream(std::ifstream& stream, const std::string& gamePath);
