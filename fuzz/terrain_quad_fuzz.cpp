// The terrain collision grid reader (.quad text): a grid it accepts must answer ground queries over
// every cell without reading astray.
#include "world/terrain/Terrain.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    Terrain terrain(nullptr);
    if (!terrain.collision.Read(stream)) {
        return 0;
    }
    for (const auto& [key, list] : terrain.collision.cells) {
        const float x = static_cast<float>(key.x) + 0.5f, y = static_cast<float>(key.y) + 0.5f;
        float height;
        Vec3 normal;
        int32_t entry;
        terrain.GroundAt(x, y, height, &normal, &entry);
        // Radii within a cell take the ring of neighbours; larger ones the square of cells around.
        const auto side = static_cast<float>(std::min(terrain.collision.cellWidth, terrain.collision.cellHeight));
        for (float radius : {0.4f * side, 0.99f * side, 2.5f * side, 1e30f}) {
            CellList near;
            terrain.collision.TrianglesNear(x, y, radius, near);
        }
    }
    return 0;
}
