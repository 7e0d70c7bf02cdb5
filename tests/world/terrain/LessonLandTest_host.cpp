#include "content/Generators.h"
#include "content/Output.h"
#include "tests/SourceRoot.h"
#include "tests/model/ModelFolder_host.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "world/World.h"
#include "world/WorldTypes.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace {

// The quoted text of the last line of a dialogue file: a lesson's goal.
std::string GoalLine(const std::string& file) {
    std::ifstream in(std::string(SourceRoot) + "/data/dialogue/" + file);
    std::string line, goal;
    while (std::getline(in, line))
        if (const std::size_t open = line.find('"'); open != std::string::npos)
            goal = line.substr(open + 1, line.rfind('"') - open - 1);
    return goal;
}

using LessonLand = ModelFolderTest;

// The third lesson's goal sends the player against an enemy on the high ground across the river
// bed: on the generated training land every enemy stands far above the lowest ground on the way
// from the player to it, and no lower than the player.
TEST_F(LessonLand, TheThirdLessonsEnemyHoldsTheHighGroundItsGoalNames) {
    content::Output generated("data");
    content::GenerateTerrain(generated);
    ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
    for (int type = 0; type < 4; ++type)
        SoldierTypes.push_back({"soldier", "data\\models\\characters\\missing.mbm", 100.0f, 5.0f, 1.25f});
    {
        World world(nullptr);
        ASSERT_TRUE(world.LoadLevel(std::string(SourceRoot) + "/data/levels/tutorial03.txt", LevelAll));
        ASSERT_EQ(2, world.TeamCount());
        const Vec3 player = world.teams[0].front()->body.position;
        const float playerGround = world.terrain.HeightAt(player.x, player.y);
        ASSERT_FALSE(world.teams[1].empty());
        for (const Soldier* enemy : world.teams[1]) {
            const Vec3 at = enemy->body.position;
            const float ground = world.terrain.HeightAt(at.x, at.y);
            float lowest = ground;
            for (int step = 0; step <= 100; ++step) {
                const float t = static_cast<float>(step) / 100.0f;
                lowest = std::min(
                    lowest, world.terrain.HeightAt(player.x + (at.x - player.x) * t, player.y + (at.y - player.y) * t));
            }
            EXPECT_GT(ground - lowest, 20.0f) << "an enemy at (" << at.x << ", " << at.y << ")";
            EXPECT_GT(ground, playerGround - 1.0f) << "an enemy at (" << at.x << ", " << at.y << ")";
        }
    }
    SoldierTypes.clear();
    for (const char* file : {"dialogue03.txt", "dialogue03_pad.txt"}) {
        const std::string goal = GoalLine(file);
        EXPECT_NE(goal.find("high ground"), std::string::npos) << file << ": " << goal;
        EXPECT_NE(goal.find("river bed"), std::string::npos) << file << ": " << goal;
        EXPECT_EQ(goal.find("valley"), std::string::npos) << file << ": " << goal;
    }
}

}  // namespace
