/*
 * Checks the light map calculation on small generated lands, from one shaded ground point up to
 * the whole map in SceneLighting. The point test compares exact bytes, the segment test takes the
 * full terrain raycast as its yardstick, and the sample test holds sample positions and texture
 * matrix to one another. The remaining tests run whole passes, which read the buffer they write,
 * so each result depends on the passes before it.
 */
#include "app/Settings.h"
#include "core/Matrix4.h"
#include "core/Random.h"
#include "core/Ray.h"
#include "scene/LightmapShading.h"
#include "scene/SceneLighting.h"
#include "tests/world/terrain/SyntheticTerrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

float Flat(float, float) { return 0.0f; }
float Bare(float, float) { return 0.0f; }
// A ridge 60 units high along x = 100.
float Ridge(float x, float) { return 60.0f * std::exp(-(x - 100.0f) * (x - 100.0f) / 100.0f); }

// The settings are shared by the whole process, so the fixture copies them before each test and
// puts them back afterwards, even when an assertion ends the test early.
class LightmapTest : public testing::Test {
protected:
    LightmapTest() { saved = Settings::Values(); }
    ~LightmapTest() override { Settings::Values() = saved; }

    SettingsRecord saved;
    Terrain terrain{nullptr};
};

TEST_F(LightmapTest, GroundPointsAreLitByTheLightsThatReachThemTowardsTheView) {
    FillTerrain(terrain, GridLand(20, 0.0f, 0.0f, 200.0f, Ridge, Bare));
    struct Case {
        const char* name;
        Vec3 point, sun, fill, view;
        int expected;
    };
    // The expected byte is the summed light times 255, capped at 255 and truncated. The ambient
    // 0.3 alone gives 76.5, so 76. At 45 degrees the sun's 0.8 shrinks by 0.707: 0.3 + 0.566 =
    // 0.866 gives 220. The fill light adds 0.4, and 0.7 gives 178.
    const Case cases[] = {
        // 0.3 + 0.8: the sun mirrored straight into the view; the fill light from below adds nothing.
        {"sun mirrored into the view", {30, 100, 0}, {30, 100, 5000}, {30, 100, -5000}, {30, 100, 50}, 255},
        {"view at 45 degrees", {30, 100, 0}, {30, 100, 5000}, {30, 100, -5000}, {80, 100, 50}, 220},
        {"behind the ridge for both lights", {150, 100, 0}, {-4000, 100, 400}, {-3000, 100, 300}, {150, 100, 50}, 76},
        {"only the fill light reaches", {150, 100, 0}, {-4000, 100, 400}, {150, 100, 5000}, {150, 100, 50}, 178},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The height comes from Ridge, not from the case's z. At x = 30 and 150 the ridge has all
        // but vanished, so the point lies about 0.01 under level ground.
        const Vec3 ground = {c.point.x, c.point.y, Ridge(c.point.x, c.point.y) - 0.01f};
        EXPECT_EQ(c.expected, ShadeLightmapPoint(terrain, {{}, {}, {c.sun, c.fill}, c.view}, ground));
    }
}

TEST_F(LightmapTest, TheSegmentSearchFindsWhatTheWholeLandRaycastFinds) {
    FillTerrain(terrain, GridLand(16, 0.0f, 0.0f, 200.0f, Ridge, Bare));
    // The fixed seed repeats the same 60 segments on every run; the braces below evaluate their
    // random calls from left to right.
    SeedGameRandom(3);
    const auto random = [](float low, float high) { return low + (high - low) * RandomFloat(); };
    int hits = 0;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const Segment s = {{random(-300, 500), random(-300, 500), random(0, 400)},
                           {random(0, 200), random(0, 200), random(-5, 40)}};
        Vec3 expectedPoint, expectedNormal, point, normal;
        const Ray ray = {s.start, s.end - s.start};
        // The raycast may find land past the segment's end, which has to count as a miss.
        const bool expected = terrain.Raycast(ray, expectedPoint, expectedNormal, false, false) &&
                              Vec3::Distance(expectedPoint, s.start) <= Vec3::Distance(s.end, s.start);
        ASSERT_EQ(expected, NearestTerrainHitOnSegment(terrain, s, point, normal));
        if (!expected) continue;
        ++hits;
        EXPECT_TRUE(Vec3::NearlyEqual(expectedPoint, point, 1e-4f));
        EXPECT_TRUE(Vec3::NearlyEqual(expectedNormal, normal, 1e-6f));
    }
    // At least 11 hits and at least 6 misses, so that neither outcome goes untested.
    EXPECT_GT(hits, 10);
    EXPECT_LT(hits, 55);
}

TEST_F(LightmapTest, SamplesCoverTheBoxWhereTheMatrixPutsTheirTexels) {
    const struct { Vec3 min, max; } boxes[] = {{{0, 0, -1}, {320, 320, 50}}, {{-500, 100, -20}, {700, 164, 30}}};
    SceneLighting lighting(nullptr);
    for (const auto& box : boxes) {
        lighting.boxMin = box.min;
        lighting.boxMax = box.max;
        Matrix4 toTexels;
        lighting.GetLightmapMatrix(toTexels);
        const Vec3 corner = Matrix4::TransformPoint(toTexels, box.max);
        EXPECT_NEAR(1.0f, corner.x, 1e-5f);
        EXPECT_NEAR(1.0f, corner.z, 1e-5f);
        const LightmapInputs inputs = {box.min, box.max, {}, {}};
        for (int row = 0; row < LightmapSize; ++row) {
            for (int cell = 0; cell < LightmapSize; ++cell) {
                const Vec3 p = LightmapSamplePoint(inputs, row, cell);
                ASSERT_TRUE(p.x > box.min.x && p.x < box.max.x && p.y > box.min.y && p.y < box.max.y);
                const Vec3 uv = Matrix4::TransformPoint(toTexels, p);
                // Samples sit at texel centres. In the first box, 320 units over 32 cells put cell
                // 0 at x = 5, which is 0.5 / 32 = 0.015625 in the texture.
                ASSERT_NEAR((static_cast<float>(cell) + 0.5f) / LightmapSize, uv.x, 1e-5f) << row << " " << cell;
                ASSERT_NEAR((static_cast<float>(row) + 0.5f) / LightmapSize, uv.y, 1e-5f) << row << " " << cell;
            }
        }
    }
}

TEST_F(LightmapTest, CellsBeyondTheTerrainTakeTheMeanOfTheirNeighbours) {
    // The land covers the right half of the box; its cells face a sun above the view.
    FillTerrain(terrain, GridLand(2, 0.0f, -100.0f, 200.0f, Flat, Bare));
    const LightmapInputs inputs = {{-200, -100, -1}, {200, 100, 10}, {{0, 0, 5000}, {0, 0, -5000}}, {0, 0, 100000}};
    uint8_t bytes[LightmapBytes];
    std::memset(bytes, 128, sizeof bytes);
    const auto at = [&](int row, int cell) { return static_cast<int>(bytes[row * LightmapSize + cell]); };
    ComputeLightmapBytes(terrain, inputs, bytes, false);
    // The pass works in place from left to right, so cell 16 still held 128 when cell 15 was
    // averaged. The land's light reaches cell 15 only in the next pass.
    for (int row = 0; row < LightmapSize; ++row) {
        for (int cell = 0; cell < LightmapSize; ++cell) {
            ASSERT_EQ(cell < 16 ? 128 : 255, at(row, cell)) << row << " " << cell;
        }
    }
    ComputeLightmapBytes(terrain, inputs, bytes, false);
    // Itself, this pass's left, the last pass's right (lit) and the row below.
    EXPECT_EQ((128 + 128 + 255 + 128) / 4, at(0, 15));
    // This pass's row above, too.
    EXPECT_EQ((128 + 128 + 255 + 159 + 128) / 5, at(1, 15));
    EXPECT_EQ(128, at(0, 0));
    for (int pass = 0; pass < 8; ++pass) ComputeLightmapBytes(terrain, inputs, bytes, false);
    for (int row = 0; row < LightmapSize; ++row) {
        // No holes: the light spreads outwards and fades by the truncated means.
        EXPECT_GT(at(row, 15), 128) << row;
        // Light moves left by at most one cell a pass, since the right neighbour is still the last
        // pass's. Cells far from the land may stay at 128, so equality is allowed.
        for (int cell = 1; cell < 16; ++cell) EXPECT_LE(at(row, cell - 1), at(row, cell)) << row << " " << cell;
    }
}

TEST_F(LightmapTest, BelowTheHighestQualityNothingIsComputed) {
    FillTerrain(terrain, GridLand(2, 0.0f, 0.0f, 200.0f, Flat, Bare));
    SceneLighting lighting(nullptr);
    lighting.terrain = &terrain;
    lighting.boxMin = {0, 0, -1};
    lighting.boxMax = {200, 200, 10};
    lighting.light0Position = {100, 100, 5000};
    lighting.viewPosition = {100, 100, 100000};
    Settings::Values().shaderQuality = 2;
    // The land fills the box under an overhead sun, so a computed byte would be 255; 128 shows the
    // map was left alone.
    lighting.ComputeLightmap(false);
    EXPECT_EQ(128, lighting.lightmap[LightmapBytes / 2]);
    Settings::Values().shaderQuality = 3;
    lighting.ComputeLightmap(false);
    EXPECT_EQ(255, lighting.lightmap[LightmapBytes / 2]);
}

}  // namespace
