#include "world/terrain/TerrainCachePaths.h"

#include "core/FileUtil.h"

namespace {

// Segments per side of the square segment layout, as the cache file names spell it.
constexpr int kSegmentsPerSide = 8;

}  // namespace

std::string TerrainCacheStem(const std::string& modelPath) {
    // Both separators and the drive colon end a folder on Windows.
    const std::size_t cut = modelPath.find_last_of("\\/:");
    const std::string stem = StripExtension(cut == std::string::npos ? modelPath : modelPath.substr(cut + 1));
    if (stem.find_first_not_of('.') == std::string::npos) {
        return "unnamed";
    }
    return stem;
}

std::string TerrainSegmentsPath(const std::string& modelPath) {
    const std::string side = std::to_string(kSegmentsPerSide);
    return "gen\\terrain\\" + TerrainCacheStem(modelPath) + "_" + side + "x" + side + ".tSegs";
}

std::string TerrainCollisionPath(const std::string& name) {
    return "gen\\terrain\\collision\\" + TerrainCacheStem(name) + ".quad";
}
