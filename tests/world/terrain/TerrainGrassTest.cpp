/*
 * Checks how a terrain scatters, lists and fades its grass tufts, and how distance picks the mesh
 * level and texture of the ground. The fixture plants tufts by hand in the terrain's own arrays,
 * so listing and fading are tested without loading a land; the scattering test fills a synthetic
 * land instead. UpdateGrass is then stepped with chosen frame times while the camera stays at the
 * origin or jumps away.
 */
#include "core/Random.h"
#include "scene/Camera.h"
#include "tests/world/terrain/SyntheticTerrain.h"

#include <gtest/gtest.h>

namespace {

class TerrainGrassTest : public testing::Test {
protected:
    TerrainGrassTest() {
        // The terrain is never handed this camera, yet moving it later changes which tufts
        // UpdateGrass lists.
        camera.Apply(nullptr, false);
        // The grass only lives on a terrain with segments to draw.
        terrain.lodMeshes[0].emplace_back();
    }

    // Keeps tuftListed parallel to grassTufts, one unset mark per tuft. The tufts stand one unit
    // apart along y, so 25 of them at x 5 all lie within 25 units of the origin.
    void PlantTufts(int count, float x) {
        for (int i = 0; i < count; ++i) {
            terrain.grassTufts.push_back({x, static_cast<float>(i), 0.0f, 0.0f, 1.0f, 0.0f});
            terrain.tuftListed.push_back(0);
        }
    }

    Camera camera;
    Terrain terrain{nullptr};
};

TEST_F(TerrainGrassTest, NearTuftsAreWantedAndOneInTenFurtherOut) {
    struct Case {
        GrassTuft tuft;
        bool wanted;
    };
    // At 150 units z decides: 0.005 is wanted, 0.05 is not. At 250 even a z of 0 is refused.
    for (const Case c : {Case{{50, 0, 0, 0, 1, 0}, true}, Case{{150, 0, 0.05f, 0, 1, 0}, false},
                         Case{{150, 0, 0.005f, 0, 1, 0}, true}, Case{{250, 0, 0.0f, 0, 1, 0}, false}}) {
        EXPECT_EQ(c.wanted, Terrain::TuftWanted(c.tuft, 0.0f, 0.0f)) << c.tuft.x << " " << c.tuft.z;
    }
}

TEST_F(TerrainGrassTest, APausedGameListsEachTuftOnceAndFadesNothing) {
    PlantTufts(25, 5.0f);
    // Listing must go on though no time passes, and a tuft listed again in a later frame would
    // push the count above 25.
    for (int frame = 0; frame < 8; ++frame) {
        terrain.UpdateGrass(0.0f);
    }
    EXPECT_EQ(25u, terrain.activeTufts.size());
    for (const GrassTuft& tuft : terrain.grassTufts) {
        EXPECT_EQ(0.0f, tuft.alpha);
    }
}

TEST_F(TerrainGrassTest, TuftsFadeInNearAndOutWhenLeftBehind) {
    PlantTufts(12, 5.0f);
    // Four seconds in all; the exact comparison with 1 below also needs the fade to stop at full.
    for (int frame = 0; frame < 40; ++frame) {
        terrain.UpdateGrass(0.1f);
    }
    ASSERT_EQ(12u, terrain.activeTufts.size());
    for (const GrassTuft& tuft : terrain.grassTufts) {
        EXPECT_EQ(1.0f, tuft.alpha);
    }
    camera.SetPosition({1000.0f, 0.0f, 0.0f}, true);
    // One short step after the jump must both empty the list and return alpha to zero, with no
    // slow fade left over.
    terrain.UpdateGrass(0.1f);
    EXPECT_TRUE(terrain.activeTufts.empty());
    for (const GrassTuft& tuft : terrain.grassTufts) {
        EXPECT_EQ(0.0f, tuft.alpha);
    }
    // Back near, they come again.
    camera.SetPosition({0.0f, 0.0f, 0.0f}, true);
    terrain.UpdateGrass(0.1f);
    terrain.UpdateGrass(0.1f);
    EXPECT_EQ(12u, terrain.activeTufts.size());
}

TEST_F(TerrainGrassTest, NoTuftsNoWork) {
    terrain.UpdateGrass(0.0f);
    terrain.UpdateGrass(1.0f);
    EXPECT_TRUE(terrain.activeTufts.empty());
    EXPECT_EQ(0, terrain.scanIndex);
}

TEST_F(TerrainGrassTest, ScatteringTriesByAreaAndKeepsGrassGround) {
    // A fixed seed keeps the tuft count the same from run to run.
    SeedGameRandom(3);
    FillTerrain(terrain, GridLand(
                             8, 0.0f, 0.0f, 1000.0f, [](float, float) { return 1.0f; },
                             [](float x, float) { return x < 500.0f ? 0.3f : 0.9f; }));
    terrain.ScatterGrass();
    // 23000 tries; grass grows up to where the attribute, blended from 0.3 at x 375 to 0.9 at x 500,
    // passes 0.5: x 416.7, 5 / 12 of the land.
    EXPECT_NEAR(23000.0 * 5 / 12, static_cast<double>(terrain.grassTufts.size()), 400.0);
    for (const GrassTuft& tuft : terrain.grassTufts) {
        ASSERT_LT(tuft.x, 450.0f);  // the samples blend the attribute a little unevenly
        ASSERT_FLOAT_EQ(1.0f, tuft.z);
        ASSERT_TRUE(tuft.height >= 0.7f && tuft.height <= 1.0f);
    }
    // With no segments at the finest level, scattering must also drop the tufts of the earlier
    // call, not merely add none.
    terrain.lodMeshes[0].clear();
    terrain.ScatterGrass();
    EXPECT_TRUE(terrain.grassTufts.empty());
}

TEST(TerrainDrawChoiceTest, FarSegmentsDrawCoarserWithFarTextures) {
    struct Case {
        float distance;
        bool lowDetail;
        int level, texture;
    };
    // Mesh and texture switch at different distances: at 255 the texture is already the last one
    // while the mesh is still the finest. Low detail forces both to 2, even at 10 units.
    for (const Case c : {Case{100, false, 0, 0}, Case{121, false, 0, 1}, Case{255, false, 0, 2}, Case{261, false, 1, 2},
                         Case{541, false, 2, 2}, Case{10, true, 2, 2}}) {
        EXPECT_EQ(c.level, TerrainLevelOfDetail(c.distance, c.lowDetail)) << c.distance;
        EXPECT_EQ(c.texture, TerrainTextureFor(c.distance, c.lowDetail)) << c.distance;
    }
}

}  // namespace
