/*
 * Changes a loaded level and its running script, then checks that trying again restores the
 * soldiers and the script's first stage.
 */
#include "frontend/GameEnds.h"
#include "frontend/MissionScript.h"
#include "tests/frontend/FakeMission.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "world/WorldTypes.h"

namespace {

TEST_F(WorldTest, TryAgainBringsTheArmiesBackAndKeepsTheSpawnPoints) {
    const std::string level =
        Write("retry.txt", "Soldiers\ncnt: 2\nh\n0\t0\t(1.0,0.0,5.0)\t0.0\n1\t0\t(9.0,0.0,5.0)\t0.0\n\n"
                           "Spawns\ncnt: 2\nh\n0\t5.0\t3\t1,(1.0,2.0,3.0)\n1\t2.0\t1\t1,(4.0,5.0,6.0)\n\n");
    ASSERT_TRUE(world.LoadLevel(level, LevelAll));
    // One soldier of two is gone, so a count of 2 afterwards proves the reload.
    world.RemoveSoldier(world.soldiers.back());
    FakeMissionWorld rules;
    FakeMissionHud hud;
    MissionScript script;
    script.Bind(&rules, &hud);
    script.Update(0.0f);
    ASSERT_EQ(1, script.stage);

    TryAgain(world, script);
    EXPECT_EQ(2u, world.soldiers.size());
    ASSERT_EQ(2u, world.spawnPoints.size());
    // Still two spawn points, not four: the reload neither drops nor doubles them.
    EXPECT_FLOAT_EQ(6.0f, world.spawnPoints[1]->points.front().z);
    EXPECT_EQ(level, world.levelPath);
    EXPECT_EQ(0, script.stage);
    EXPECT_EQ(0, TryAgainSections & LevelTerrain);
}

}  // namespace
