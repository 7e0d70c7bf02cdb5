#include "content/Generators.h"
#include "content/Output.h"
#include "tests/model/ModelFolder_host.h"
#include "world/terrain/Terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// The game's own lands, generated into the working folder's data folder.
class GameLandTest : public ModelFolderTest {};

// On a land of the game's size a ground query examines the cells around its point whatever the
// radius: one read from a damaged collision cache (1500 units, over the whole land) examines no more
// triangles than a soldier's own.
TEST_F(GameLandTest, GroundQueriesOnTheGameLandExamineOnlyTheCellsAroundThePoint) {
    content::Output generated("data");
    content::GenerateTerrain(generated);
    Terrain terrain(nullptr);
    ASSERT_TRUE(terrain.Load("data\\models\\land\\land02.mbm"));
    std::size_t fullest = 0;
    for (const auto& [key, list] : terrain.collision.cells) {
        fullest = std::max(fullest, list.size());
    }
    ASSERT_GT(terrain.collision.land.TriangleCount(), 8000);
    ASSERT_LT(fullest, 20u);
    for (float x = -250.0f; x < 250.0f; x += 37.3f) {
        for (float y = -250.0f; y < 250.0f; y += 41.9f) {
            for (float radius : {0.5f, 1500.0f, std::numeric_limits<float>::infinity()}) {
                std::vector<const CellList*> cells;
                terrain.collision.GatherCells(x, y, radius, cells);
                ASSERT_LE(cells.size(), 9u) << x << " " << y << " " << radius;
                CellList near;
                terrain.collision.TrianglesNear(x, y, radius, near);
                ASSERT_LE(near.size(), 9 * fullest) << x << " " << y << " " << radius;
            }
        }
    }
}

TEST_F(GameLandTest, TheGameLandsBuildAndReadBack) {
    // The generator writes the lands into the working folder's data folder.
    content::Output generated("data");
    content::GenerateTerrain(generated);
    ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
    for (const char* land : {"land02", "land03", "titleland"}) {
        SCOPED_TRACE(land);
        const std::string path = std::string("data\\models\\land\\") + land + ".mbm";
        Terrain built(nullptr);
        ASSERT_TRUE(built.Load(path));
        EXPECT_EQ(64u, built.segments.size());
        EXPECT_LT(built.minX, 0.0f);
        EXPECT_GT(built.maxY, 0.0f);
        // Grass grows on the meadows and forest floors of every land.
        EXPECT_FALSE(built.grassTufts.empty());
        Terrain cached(nullptr);
        ASSERT_TRUE(cached.Load(path));
        EXPECT_EQ(built.heightGrid, cached.heightGrid);
        float height = 0.0f;
        ASSERT_TRUE(cached.GroundAt(-10.25f, 20.5f, height, nullptr, nullptr));
        EXPECT_NEAR(cached.HeightAt(-10.25f, 20.5f), height, 1.0f);
    }
}

}  // namespace
