#pragma once

#include <string>

// Appends the whole file, byte for byte (zero bytes and '\r' included). False when the file cannot
// be opened.
bool ReadFileBytes(const std::string& path, std::string& bytes);
