// The terrain segment cache reader (.tSegs): header, mesh records, rectangles, vertex arrays, the four
// grids and the heights; a file it accepts must answer the ground queries without reading astray and
// scatter its grass with bounded work.
#include "world/terrain/Terrain.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Terrain terrain(nullptr);
    if (terrain.ReadCacheBytes(std::vector<uint8_t>(data, data + size))) {
        for (float x : {-1e9f, terrain.minX, 0.5f * (terrain.minX + terrain.maxX), terrain.maxX, 1e9f}) {
            terrain.HeightAt(x, x);
            terrain.NormalAt(x, -x);
            terrain.SampleAttribute(-x, x);
            terrain.SegmentAt(x, x);
        }
        // What the load does next: grass (and trees) sized from the extent the file gave.
        terrain.ScatterGrass();
    }
    return 0;
}
