#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "world/WorldTypes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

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

// The last lesson's squad starts beside the player, high above the river bed where the enemy waits:
// the briefing sends the player down there with the squad to meet the enemy, not to meet the squad.
TEST_F(WorldTest, TheLastLessonsBriefingSaysWhereTheSquadAndTheEnemyStand) {
    ASSERT_TRUE(world.LoadLevel(std::string(KEXO_SOURCE_DIR) + "/data/levels/tutorial04.txt", LevelAll));
    ASSERT_EQ(2, world.TeamCount());
    const Vec3 player = world.teams[0].front()->body.position;
    float lowestMate = player.z;
    for (const Soldier* mate : world.teams[0]) {
        EXPECT_LT(Vec3::Distance(player, mate->body.position), 15.0f) << "the squad stands beside the player";
        lowestMate = std::min(lowestMate, mate->body.position.z);
    }
    for (const Soldier* enemy : world.teams[1]) {
        EXPECT_LT(enemy->body.position.z, lowestMate - 40.0f) << "the enemy waits down in the river bed";
    }
    std::ifstream file(std::string(KEXO_SOURCE_DIR) + "/data/dialogue/dialogue04.txt");
    ASSERT_TRUE(file);
    int riverLines = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.find("river bed") == std::string::npos) continue;
        ++riverLines;
        EXPECT_NE(std::string::npos, line.find("enemy")) << line;
        EXPECT_EQ(std::string::npos, line.find("meet")) << line;
    }
    EXPECT_EQ(1, riverLines);
}

}  // namespace
