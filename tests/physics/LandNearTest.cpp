#include "physics/LandNear.h"
#include "tests/world/terrain/SyntheticTerrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Asks both over points around and beyond the land; true when some query met a triangle twice.
bool ExpectSameLists(const TerrainCollision& land, LandNear& near) {
    bool merged = false;
    for (float radius : {0.0f, 0.3f, 1.1f, 2.5f, 40.0f}) {
        for (float x = -2.0f; x < 26.0f; x += 0.37f) {
            for (float y = -2.0f; y < 26.0f; y += 0.53f) {
                CellList expected;
                land.TrianglesNear(x, y, radius, expected);
                const CellList& listed = near.Triangles(land, x, y, radius);
                const bool same = std::equal(expected.begin(), expected.end(), listed.begin(), listed.end(),
                                             [](const CellEntry& a, const CellEntry& b) {
                                                 return a.entry == b.entry && a.triangle == b.triangle;
                                             });
                EXPECT_TRUE(same) << x << ", " << y << " within " << radius;
                std::vector<const CellList*> cells;
                land.GatherCells(x, y, radius, cells);
                std::size_t gathered = 0;
                for (const CellList* cell : cells) gathered += cell ? cell->size() : 0;
                merged = merged || gathered > listed.size();
            }
        }
    }
    return merged;
}

}  // namespace

// The physics step's reused lists give the very triangles, in the very order, that the land's own
// query gives, wherever the point stands against the cells and however far it reaches: the
// ground contacts take triangles in that order.
TEST(LandNearTest, ListsTheTrianglesTheLandLists) {
    Terrain terrain(nullptr);
    FillTerrain(terrain,
                GridLand(
                    12, 0.0f, 0.0f, 24.0f, [](float x, float y) { return 2.0f * std::sin(x) * std::cos(0.7f * y); },
                    [](float, float) { return 0.0f; }));
    LandNear near;
    // The land's cells share triangles, so some queries meet a triangle twice.
    EXPECT_TRUE(ExpectSameLists(terrain.collision, near));
    // A damaged grid naming entries beyond the land's index array in several cells is listed alike.
    for (auto& cell : terrain.collision.cells) {
        cell.second.push_back({-6, -2});
        cell.second.push_back({1 << 20, 1 << 20});
    }
    EXPECT_TRUE(ExpectSameLists(terrain.collision, near));
}
