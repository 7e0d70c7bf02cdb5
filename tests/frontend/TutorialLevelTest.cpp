#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "world/WorldTypes.h"

#include <cmath>

namespace {

// Each lesson's level: the player's side starts on its own, the enemy is there to beat, and the
// places the lessons' hints and goals name can be reached.
TEST_F(WorldTest, TheTutorialLevelsHoldWhatTheirLessonsNeed) {
    const struct {
        const char* file;
        std::size_t playerSide;
        std::size_t enemies;
        std::size_t droppedWeapons;
    } levels[] = {
        {"tutorial01.txt", 1, 3, 2},
        {"tutorial02.txt", 2, 3, 1},
        {"tutorial03.txt", 2, 4, 2},
        {"tutorial04.txt", 4, 3, 0},
    };
    for (const auto& level : levels) {
        SCOPED_TRACE(level.file);
        ASSERT_TRUE(world.LoadLevel(std::string(KEXO_SOURCE_DIR) + "/data/levels/" + level.file, LevelAll));
        EXPECT_TRUE(world.loadProblems.empty()) << world.loadProblems.front();
        ASSERT_EQ(2, world.TeamCount());
        EXPECT_EQ(level.playerSide, world.teams[0].size());
        EXPECT_EQ(level.enemies, world.teams[1].size());
        EXPECT_EQ(level.droppedWeapons, world.droppedWeapons.size());
    }
    // The last lesson's squad faces the meeting point in the river bed, which it walks toward.
    const Soldier* leader = world.teams[0].front();
    const Vec3 toMeeting = Vec3{70.58f, -90.36f, 0.0f} - Vec3{leader->body.position.x, leader->body.position.y, 0.0f};
    const float length = toMeeting.Length();
    EXPECT_NEAR(toMeeting.x / length, leader->body.facing.x, 0.01f);
    EXPECT_NEAR(toMeeting.y / length, leader->body.facing.y, 0.01f);
}

}  // namespace
