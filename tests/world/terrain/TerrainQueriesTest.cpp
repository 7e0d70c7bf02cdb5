/*
 * Checks the questions a filled Terrain answers: height, normal, attribute, segment and ground at
 * a point, and where a ray meets the land. Most tests fill the fixture's terrain from GridLand,
 * whose height function is known, and compare the answers with that function. Points on the edges,
 * beyond them, below zero or not numbers are covered too, and the last test asks a terrain that
 * was never filled.
 */
#include "tests/world/terrain/SyntheticTerrain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float Slope(float x, float y) { return 0.01f * x + 0.02f * y; }
float Bare(float, float) { return 0.0f; }

class TerrainQueriesTest : public testing::Test {
protected:
    Terrain terrain{nullptr};
};

TEST_F(TerrainQueriesTest, HeightsClampToTheEdgeSamples) {
    FillTerrain(terrain, GridLand(16, 0.0f, 0.0f, 1000.0f, Slope, Bare));
    EXPECT_FLOAT_EQ(terrain.HeightAt(0.0f, 500.0f), terrain.HeightAt(-5.0f, 500.0f));
    EXPECT_FLOAT_EQ(terrain.HeightAt(500.0f, 0.0f), terrain.HeightAt(500.0f, -1e6f));
    EXPECT_NEAR(Slope(300.0f, 700.0f), terrain.HeightAt(300.0f, 700.0f), 2e-3f);
    // The far edge takes the last sample row and column whole.
    const auto sample = [&](int ix, int iy) { return terrain.heightGrid[static_cast<std::size_t>(iy * 256 + ix)]; };
    // Samples lie 1000 / 256 apart, so the last is at 996.09 with a height of about 29.88. The
    // answer at 1000 is that sample, not the slope's own 30.
    EXPECT_FLOAT_EQ(sample(255, 255), terrain.HeightAt(1000.0f, 1000.0f));
    EXPECT_FLOAT_EQ(sample(255, 255), terrain.HeightAt(5000.0f, 5000.0f));
    // Points far beyond any integer grid coordinate, or not numbers, still find an edge.
    EXPECT_FLOAT_EQ(sample(255, 0), terrain.HeightAt(1e30f, -1e30f));
    // Converting NaN or a huge float to int is undefined in C++, so such values must be dealt with
    // before the conversion; NaN ends at index 0.
    EXPECT_FLOAT_EQ(sample(0, 0), terrain.HeightAt(std::nanf(""), std::nanf("")));
    float height;
    EXPECT_FALSE(terrain.GroundAt(std::nanf(""), 1e30f, height, nullptr, nullptr));
    EXPECT_EQ(-1, terrain.SegmentAt(std::nanf(""), 1e30f));
}

TEST_F(TerrainQueriesTest, NormalsAreUnitAndFollowTheSlope) {
    FillTerrain(terrain, GridLand(16, 0.0f, 0.0f, 1000.0f, Slope, Bare));
    const Vec3 n = terrain.NormalAt(400.0f, 600.0f);
    EXPECT_NEAR(1.0f, n.Length(), 1e-5f);
    // A surface z = f(x, y) has the upward normal (-df/dx, -df/dy, 1), here with slopes of 0.01
    // and 0.02.
    const Vec3 expected = Vec3{-0.01f, -0.02f, 1.0f}.Normalized();
    EXPECT_NEAR(expected.x, n.x, 1e-4f);
    EXPECT_NEAR(expected.y, n.y, 1e-4f);
}

TEST_F(TerrainQueriesTest, SegmentLookupTruncatesTowardZero) {
    FillTerrain(terrain, GridLand(16, 0.0f, 0.0f, 1000.0f, Slope, Bare));
    ASSERT_EQ(64u, terrain.segments.size());
    EXPECT_EQ(0, terrain.SegmentAt(-3.0f, 10.0f));   // grid x -0.77
    EXPECT_EQ(-1, terrain.SegmentAt(-4.0f, 10.0f));  // grid x -1.02
    // 130 * 256 / 1000 is 33.28; at 32 samples to a segment that is column 1 and row 1, so 1 * 8 +
    // 1 = 9.
    EXPECT_EQ(9, terrain.SegmentAt(130.0f, 130.0f));
    // The far edge is land: it finds the last row and column; beyond it there is none.
    EXPECT_EQ(56, terrain.SegmentAt(10.0f, 1000.0f));
    EXPECT_EQ(63, terrain.SegmentAt(1000.0f, 1000.0f));
    // 1001 gives grid y 256.26, which truncates to 256 just as the far edge does, so the truncated
    // number alone cannot tell the two apart.
    EXPECT_EQ(-1, terrain.SegmentAt(10.0f, 1001.0f));
    EXPECT_EQ(-1, terrain.SegmentAt(1001.0f, 10.0f));
}

TEST_F(TerrainQueriesTest, MissedSamplesAreFlatBareAndUncounted) {
    // The land covers x 100 to 200 only; the bounds still reach back to 0.
    FillTerrain(terrain,
                GridLand(
                    4, 100.0f, 0.0f, 100.0f, [](float, float) { return 5.0f; }, [](float, float) { return 0.4f; }));
    EXPECT_EQ(0.0f, terrain.minX);
    EXPECT_EQ(200.0f, terrain.maxX);
    // Sample 10 lies at x = 10 * 200 / 256 = 7.8, left of the land.
    EXPECT_EQ(0.0f, terrain.heightGrid[10]);
    EXPECT_EQ(0.0f, terrain.attributeGrid[10]);
    EXPECT_EQ(1.0f, terrain.normalGrid[10].z);
    EXPECT_FLOAT_EQ(0.4f, terrain.SampleAttribute(150.0f, 50.0f));
    EXPECT_FLOAT_EQ(5.0f, terrain.minHeight);
    EXPECT_FLOAT_EQ(5.0f, terrain.maxHeight);
    // Columns 128 to 255 hit the land, half of the 65536 samples. The mean divides by all of them
    // and is 2.5, while the minimum above ignores the zeros of missed samples.
    EXPECT_FLOAT_EQ(5.0f * 128 * 256 / 65536.0f, terrain.meanHeight);
}

TEST_F(TerrainQueriesTest, GroundAtFindsTheCellOfNegativePoints) {
    const auto hill = [](float x, float y) { return 20.0f - 0.001f * (x * x + y * y); };
    FillTerrain(terrain, GridLand(32, -100.0f, -100.0f, 200.0f, hill, Bare));
    // Truncating and rounding down differ for negative values, so some points sit just below zero
    // on one or both axes.
    for (const Vec3 p :
         {Vec3{-0.5f, -0.5f, 0}, Vec3{-37.3f, 12.9f, 0}, Vec3{-99.0f, -99.0f, 0}, Vec3{42.0f, -0.01f, 0}}) {
        float height = 0.0f;
        Vec3 normal;
        int32_t entry = -1;
        ASSERT_TRUE(terrain.GroundAt(p.x, p.y, height, &normal, &entry)) << p.x << " " << p.y;
        // Flat triangles on cells of 6.25 units leave the curved hill by up to about 0.02, which
        // the tolerance has to cover.
        EXPECT_NEAR(hill(p.x, p.y), height, 0.05f);
        EXPECT_GT(normal.z, 0.9f);
        // The entry is a position in the index list where a triangle starts. The initial -1 would
        // fail here, since -1 % 3 is -1.
        EXPECT_EQ(0, entry % 3);
    }
    float height;
    EXPECT_FALSE(terrain.GroundAt(500.0f, 0.0f, height, nullptr, nullptr));
}

TEST_F(TerrainQueriesTest, RaysFindTheGround) {
    FillTerrain(terrain, GridLand(16, 0.0f, 0.0f, 1000.0f, Slope, Bare));
    Vec3 point, normal;
    const Ray down = {{250.0f, 750.0f, 1000.0f}, {0.0f, 0.0f, -1.0f}};
    ASSERT_TRUE(terrain.RaycastFast(down, point, normal, true));
    EXPECT_NEAR(Slope(250.0f, 750.0f), point.z, 1e-3f);
    ASSERT_TRUE(terrain.Raycast(down, point, normal, false, true));
    EXPECT_NEAR(Slope(250.0f, 750.0f), point.z, 1e-3f);
    // Seen from below the ground is a back face.
    const Ray up = {{250.0f, 750.0f, -100.0f}, {0.0f, 0.0f, 1.0f}};
    // The last argument skips back faces: the same ray misses with it and hits without it.
    EXPECT_FALSE(terrain.Raycast(up, point, normal, false, true));
    EXPECT_TRUE(terrain.Raycast(up, point, normal, false, false));
    // Parallel to the ground: no plane crossing, no segment tested.
    EXPECT_FALSE(terrain.RaycastFast({{-10.0f, 500.0f, 100.0f}, {1.0f, 0.0f, 0.0f}}, point, normal, true));
}

TEST_F(TerrainQueriesTest, RaycastTakesTheNearestOfAllSegments) {
    FillTerrain(terrain, GridLand(
                             16, 0.0f, 0.0f, 1000.0f, [](float x, float) { return x < 500.0f ? 0.0f : 50.0f; }, Bare));
    Vec3 point, normal;
    // Through the plateau, under the cliff and through the low ground: the plateau's later segment is
    // the nearest hit.
    const Ray slant = Ray{{900.0f, 500.0f, 200.0f}, Vec3{-1.0f, 0.0f, -1.0f}.Normalized()};
    ASSERT_TRUE(terrain.Raycast(slant, point, normal, false, false));
    // The ray loses one unit of height for each unit of x, so falling from 200 to 50 takes it from
    // 900 to 750.
    EXPECT_NEAR(750.0f, point.x, 1e-2f);
    EXPECT_NEAR(50.0f, point.z, 1e-2f);
}

TEST_F(TerrainQueriesTest, AnEmptyTerrainAnswersWithoutData) {
    EXPECT_EQ(0.0f, terrain.HeightAt(1.0f, 2.0f));
    EXPECT_EQ(-1, terrain.SegmentAt(1.0f, 2.0f));
    float height;
    EXPECT_FALSE(terrain.GroundAt(1.0f, 2.0f, height, nullptr, nullptr));
    Vec3 point, normal;
    EXPECT_FALSE(terrain.Raycast({{0, 0, 10}, {0, 0, -1}}, point, normal, true, true));
    // An unfilled terrain's matrix holds 1 in every element, not just on the diagonal as an
    // identity would.
    for (float m : terrain.matrix.m) {
        EXPECT_EQ(1.0f, m);
    }
}

}  // namespace
