#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a generated cache was built from, kept in a file beside it (the cache's name + ".source") so
// that the cache's own layout stays as it was: the path of its source file as the game named it, and
// the size and FNV-1a hash of the source's bytes and of each file read together with the cache. A
// cache written before records existed is told by having none.

struct FileMeasure {
    uint64_t size = 0;
    uint64_t hash = 0;
    bool operator==(const FileMeasure& other) const { return size == other.size && hash == other.hash; }
    bool operator!=(const FileMeasure& other) const { return !(*this == other); }
};

FileMeasure MeasureBytes(const std::string& bytes);
// False when the file cannot be read.
bool MeasureFile(const std::string& path, FileMeasure& measure);

struct CacheSource {
    std::string path;                // the source file
    std::vector<FileMeasure> files;  // the source's measure first, then those read with the cache
};

// Removed before a cache is written and written after it, so that a cache left half-made has none.
void RemoveCacheSource(const std::string& cachePath);
void WriteCacheSource(const std::string& cachePath, const CacheSource& source);
// False when the record is missing or cannot be read whole.
bool ReadCacheSource(const std::string& cachePath, CacheSource& source);
