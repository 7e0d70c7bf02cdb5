#pragma once

#include <string>

// The record of what a land's segment cache was built from (model/CacheSource.h): the model path as
// the level named it, the model file's measure and that of the collision grid (.quad) written with
// the cache, which is read whenever the cache is.

// The record of the cache just written from the model beside the grid; written only when both can
// be read.
void WriteTerrainCacheSource(const std::string& modelPath, const std::string& cachePath, const std::string& gridPath);

// Whether the cache and its grid may stand for the model: true when the record names the model's and
// the grid's bytes as they are, or when the model cannot be read (the caches are then all the land
// there is). Otherwise the result is false and the land is built again; the error log is told why
// (another land of the same file name, another version of the land, no record, a grid not built with
// the cache), unless the grid is merely missing.
bool TerrainCacheIsOwn(const std::string& modelPath, const std::string& cachePath, const std::string& gridPath);
