#pragma once

#include <string>

// A stored Model_ID matches the expected one within this.
constexpr float CacheIdTolerance = 0.00001f;

// Creates or truncates the cache file and writes the text with line feeds as they are; false when
// it cannot be written.
bool WriteCacheFile(const std::string& path, const std::string& text);
