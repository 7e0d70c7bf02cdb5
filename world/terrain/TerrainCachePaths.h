#pragma once

#include <string>

// The cache files of a land model. Only the model path's file name (without folder and extension)
// goes into them, so they stay under gen\terrain whatever the path holds.
std::string TerrainCacheStem(const std::string& modelPath);
std::string TerrainSegmentsPath(const std::string& modelPath);
std::string TerrainCollisionPath(const std::string& name);
