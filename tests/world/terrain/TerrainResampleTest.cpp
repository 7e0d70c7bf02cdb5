/*
 * Checks how a terrain is thinned to a lower level of detail and how it is divided into segments.
 * The thinning tests pass a land to BuildLowerLod and count or measure what comes back; the layout
 * test sets only the terrain's width and depth.
 */
#include "tests/world/terrain/SyntheticTerrain.h"

#include <gtest/gtest.h>

namespace {

float Ramp(float x, float) { return 0.01f * x; }
float Bare(float, float) { return 0.3f; }

TEST(TerrainResampleTest, LowerDetailKeepsThirtyPercentOfTheDensity) {
    // 100 by 100 vertices over 1000 units: margins of 3 and a grid of 54 by 54 points, of which the
    // 53 by 53 inside the land are kept.
    Terrain terrain(nullptr);
    const TerrainGeometry land = GridLand(99, 0.0f, 0.0f, 1000.0f, Ramp, Bare);
    ASSERT_EQ(10000u, land.vertices.size());
    FillTerrain(terrain, land);
    TerrainGeometry lower;
    terrain.BuildLowerLod(lower, land);
    EXPECT_EQ(53u * 53u, lower.vertices.size());
    EXPECT_EQ(52u * 52u * 6u, lower.indices.size());
    for (const TerrainVertex& v : lower.vertices) {
        // The ramp is a plane, so resampled points must still lie on it wherever the new grid
        // falls.
        ASSERT_NEAR(Ramp(v.position.x, 0.0f), v.position.z, 1e-3f);
    }
}

TEST(TerrainResampleTest, SegmentLayoutPutsEightAlongTheLongerSide) {
    struct Case {
        float width, depth;
        int columns, rows;
    };
    // The shorter side gets its share of 8: 1000 of 2000 gives 4, while 100 of 1000 gives 0.8 and
    // still one row.
    for (const Case c :
         {Case{1000, 1000, 8, 8}, Case{2000, 1000, 8, 4}, Case{1000, 2000, 4, 8}, Case{1000, 100, 8, 1}}) {
        Terrain terrain(nullptr);
        terrain.width = c.width;
        terrain.depth = c.depth;
        int columns, rows;
        terrain.SegmentLayout(columns, rows);
        EXPECT_EQ(c.columns, columns) << c.width << " " << c.depth;
        EXPECT_EQ(c.rows, rows) << c.width << " " << c.depth;
    }
}

TEST(TerrainResampleTest, ALandWithoutAreaResamplesToNothing) {
    Terrain terrain(nullptr);
    TerrainGeometry lower;
    // No FillTerrain call comes first: the land passed in spans 10 units, yet nothing is produced.
    terrain.BuildLowerLod(lower, GridLand(3, 0.0f, 0.0f, 10.0f, Ramp, Bare));
    EXPECT_TRUE(lower.vertices.empty());
}

}  // namespace
