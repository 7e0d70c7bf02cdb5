#pragma once

#include <string>

// What a land's segment cache was built from, kept in a file beside it (the cache's name +
// ".source"): the model path as the level named it and the model file's size and FNV-1a hash. The
// cache's own layout stays as it was, so that a cache written before records existed is told by
// having none. The record is removed before a cache is written and written after it, so that a cache
// left half-made has none.

void RemoveTerrainCacheSource(const std::string& cachePath);
// The record of the cache just written from the model; written only when the model can be read.
void WriteTerrainCacheSource(const std::string& modelPath, const std::string& cachePath);

// Whether the cache may stand for the model: true when its record names the model's bytes as they
// are, or when the model cannot be read (the cache is then all the land there is). Otherwise the
// error log is told why (another land of the same file name, another version of the land, no record)
// and the result is false: the land is built again.
bool TerrainCacheIsOwn(const std::string& modelPath, const std::string& cachePath);
