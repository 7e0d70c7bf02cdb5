// The terrain segment cache (.tSegs) and, after a "%%quad" line, its collision grid (.quad), read by
// the load of a level that names their land: header, mesh records, rectangles, vertex arrays, the
// four grids and the heights, then what the level does next with them (segment shapes, grass, trees,
// the bots' walk map, a soldier on the ground for a frame). A cache the load refuses leaves the land
// to be built from its model, which is missing here: an empty terrain.
#include "fuzz/EndedThreads.h"
#include "fuzz/GameTables.h"
#include "fuzz/KeepParticlePools.h"
#include "fuzz/LandFuzz.h"
#include "world/World.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    KeepParticlePools();
    GameTables::LoadOnce();
    LandFuzz::FreshFolder();
    std::string segments, quad;
    LandFuzz::SplitAt(data, size, "%%quad", segments, quad);
    LandFuzz::WriteFile("gen/terrain/land_8x8.tSegs", segments);
    LandFuzz::WriteFile("gen/terrain/collision/land.quad", quad);
    LandFuzz::WriteFile("level.txt", std::string("Terrain\ncnt: 1\nh\n") + LandFuzz::LandPath +
                                         "\n\nSoldiers\ncnt: 2\nh\n0\t0\t(1.00,2.00,30.00)\t0.00\n"
                                         "1\t1\t(-3.00,-4.00,30.00)\t0.00\n\n");
    const ThreadsEndedOnReturn threadsEnded;
    World world(nullptr);
    world.LoadLevel("level.txt", LevelAll);
    const Terrain& terrain = world.terrain;
    if (terrain.HasGrids()) {
        for (float x : {-1e9f, terrain.minX, 0.5f * (terrain.minX + terrain.maxX), terrain.maxX, 1e9f}) {
            terrain.HeightAt(x, x);
            terrain.NormalAt(x, -x);
            terrain.SampleAttribute(-x, x);
            terrain.SegmentAt(x, x);
        }
    }
    world.Update(0.1f);
    return 0;
}
