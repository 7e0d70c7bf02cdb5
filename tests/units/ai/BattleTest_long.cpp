#include "app/DirectInputKeys.h"
#include "app/Keyboard.h"
#include "app/ScriptedInput.h"
#include "frontend/MissionScript.h"
#include "scene/CameraPair.h"
#include "tests/units/ScriptedControllerInput.h"
#include "tests/units/ai/BattleFixture_host.h"
#include "tests/units/ai/BattleGame_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "units/ActionState.h"
#include "units/PlayerController.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "units/ai/GroundPlane.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string BattleLevel = battle_game::Level;

// The first battle builds the collision caches that the second one reads: both are the same battle,
// frame by frame, down to the last bit of every soldier's position and health.
TEST_F(BattleTest, TheSameSeedFightsTheSameBattleAlsoAsItBuildsTheCaches) {
    struct Frame {
        std::vector<Vec3> positions;
        std::vector<float> health;
    };
    std::vector<Frame> first;
    for (int run = 0; run < 2; ++run) {
        HeadlessBattle battle(world, 11);
        ASSERT_TRUE(battle.Load(BattleLevel));
        for (int frame = 0; frame < 900; ++frame) {
            battle.Run(1);
            Frame now;
            for (const Soldier* soldier : world.soldiers) {
                now.positions.push_back(soldier->body.position);
                now.health.push_back(soldier->health);
            }
            if (run == 0) {
                first.push_back(now);
                continue;
            }
            const Frame& then = first[static_cast<std::size_t>(frame)];
            ASSERT_EQ(then.health, now.health) << "frame " << frame;
            ASSERT_EQ(then.positions.size(), now.positions.size()) << "frame " << frame;
            for (std::size_t i = 0; i < now.positions.size(); ++i) {
                ASSERT_EQ(then.positions[i].x, now.positions[i].x) << "frame " << frame << " soldier " << i;
                ASSERT_EQ(then.positions[i].y, now.positions[i].y) << "frame " << frame << " soldier " << i;
                ASSERT_EQ(then.positions[i].z, now.positions[i].z) << "frame " << frame << " soldier " << i;
            }
        }
    }
    // The comparison means something only if there was a fight.
    EXPECT_LT(*std::min_element(first.back().health.begin(), first.back().health.end()),
              *std::max_element(first.front().health.begin(), first.front().health.end()));
}

// A bot of side 1 near side 0's flag takes it, carries it home and so brings it back to side 0's
// base; side 0's only bot stands far off.
TEST_F(BattleTest, ABotTakesTheEnemyFlagHome) {
    const std::string level = (battle_game::Folder() / "flag_run.txt").string();
    std::ofstream(level) << "Terrain\ncnt: 1\nfilename\ndata\\models\\land\\titleland.mbm\n\n"
                            "Soldiers\ncnt: 2\ntolvane\ttype\tpos\t\trot\n"
                            "0\t0\t(-120.00,-120.00,5.00)\t0.00\n1\t0\t(0.00,40.00,5.00)\t0.00\n\n"
                            "Flags\ncnt: 2\ntolvane\tpos\t\trot\n"
                            "0\t(0.00,20.00,2.00)\t0.00\n1\t(0.00,55.00,2.00)\t0.00\n";
    world.setup.gameType = GameFlag;
    HeadlessBattle battle(world, 5);
    ASSERT_TRUE(battle.Load(level));
    PlayerController::Instance().SetSoldier(nullptr);
    ASSERT_EQ(world.ai.flags.size(), 2u);
    const AIFlag& taken = *world.ai.flags[0];
    Soldier* raider = world.teams[1].front();
    bool carried = false;
    bool home = false;
    for (int frame = 0; frame < 60 * 60 && !home; ++frame) {
        battle.Run(1);
        const Weapon* held = raider->CurrentWeapon();
        carried = carried || (held == taken.flag && !taken.flag->dropped);
        home = carried && taken.flag->dropped && taken.AtHome();
    }
    EXPECT_TRUE(carried) << "the raider never picked the flag up";
    EXPECT_TRUE(home) << "the flag never came back to its base";
    EXPECT_LT(Vec3::DistanceSquared(raider->body.position, world.ai.flags[1]->home), 16.0f);
}

class MeleeTest : public BattleTest, public testing::WithParamInterface<unsigned> {};

// A bot that fights without a gun walks up to a soldier who stands still and strikes him, bare-handed
// and with the sword, over several seeds. Nobody places the two: the bot closes in as it would in
// play and the soldiers' contact alone decides how near it gets.
TEST_P(MeleeTest, ABotsMeleeHurtsAStillSoldierAtTheSpacingContactLeaves) {
    constexpr int SwordWeaponKind = 4;
    constexpr int StrikeFrames = 60 * 20;
    constexpr int SwingsToLand = 3;
    constexpr float NearestContactLeaves = 1.4f;  // two standing soldiers keep about 1.5 apart
    const std::string level = (battle_game::Folder() / "melee.txt").string();
    std::ofstream(level) << "Terrain\ncnt: 1\nfilename\ndata\\models\\land\\titleland.mbm\n\n"
                            "Soldiers\ncnt: 2\ntolvane\ttype\tpos\t\trot\n"
                            "0\t0\t(-30.00,-6.00,5.00)\t0.00\n1\t3\t(-25.00,-6.00,5.00)\t3.14\n";
    for (const bool sword : {false, true}) {
        SCOPED_TRACE(sword ? "sword" : "bare-handed");
        HeadlessBattle battle(world, GetParam());
        ASSERT_TRUE(battle.Load(level));
        Soldier* still = GetPlayerSoldier();
        ASSERT_NE(still, nullptr);
        Soldier* bot = world.teams[1].front();
        ASSERT_EQ(bot->CurrentWeapon(), nullptr);
        if (sword) {
            bot->weapons.push_back(world.CreateWeapon(SwordWeaponKind, 0));
            bot->currentWeapon = 0;
        }
        const float health = still->health;
        int swings = 0;
        bool swinging = false;
        float closest = 1000.0f;
        for (int frame = 0; frame < StrikeFrames && still->health == health && swings <= SwingsToLand; ++frame) {
            battle.Run(1);
            closest = std::min(closest, std::sqrt(FlatDistanceSq(bot->body.position, still->body.position)));
            swings += bot->actionState == ActionStateMelee && !swinging;
            swinging = bot->actionState == ActionStateMelee;
        }
        EXPECT_LT(still->health, health) << swings << " swings, " << closest << " apart at the closest";
        EXPECT_LE(swings, SwingsToLand);
        EXPECT_GT(closest, NearestContactLeaves);
    }
}

// One suite a seed, so that the test runner runs the seeds side by side.
INSTANTIATE_TEST_SUITE_P(Seed3, MeleeTest, testing::Values(3u));
INSTANTIATE_TEST_SUITE_P(Seed7, MeleeTest, testing::Values(7u));
INSTANTIATE_TEST_SUITE_P(Seed11, MeleeTest, testing::Values(11u));

class DeathCameraTest : public BattleTest, public testing::WithParamInterface<unsigned> {};

// A Flag game whose player runs at the enemy and on until he falls, to their fire or off the edge of
// the land, with nobody of his side left to take over: the death camera looks at the fall from
// behind and above and stays there for minutes (the search for a soldier to take over repeats every
// second and finds none), though the player was running when he fell.
TEST_P(DeathCameraTest, TheDeathCameraStaysOverTheFallWhenNobodyIsLeftToTakeOver) {
    constexpr int FramesPerSecond = 20;
    constexpr float Frame = 1.0f / FramesPerSecond;
    constexpr int Minutes = 2;
    constexpr float DeathViewReach = 60.0f;  // the view stands 50 behind and above the fall
    const std::string level = (battle_game::Folder() / "flag_fall.txt").string();
    std::ofstream(level) << "Terrain\ncnt: 1\nfilename\ndata\\models\\land\\titleland.mbm\n\n"
                            "Soldiers\ncnt: 4\ntolvane\ttype\tpos\t\trot\n"
                            "0\t0\t(-60.00,-6.00,5.00)\t0.00\n1\t1\t(0.00,-12.00,5.00)\t3.14\n"
                            "1\t1\t(0.00,0.00,5.00)\t3.14\n1\t0\t(0.00,-6.00,5.00)\t3.14\n\n"
                            "Flags\ncnt: 2\ntolvane\tpos\t\trot\n"
                            "0\t(-60.00,20.00,2.00)\t0.00\n1\t(40.00,20.00,2.00)\t0.00\n";
    world.setup.gameType = GameFlag;
    CameraPair cameraPair;
    ScriptedControllerInput input(world, cameraPair);
    PlayerController& controller = PlayerController::Instance();
    HeadlessBattle battle(world, GetParam());
    ASSERT_TRUE(battle.Load(level));
    Soldier* player = controller.soldier;
    ASSERT_NE(player, nullptr);
    ScreenRules screen(world, cameraPair);
    MissionScript& rules = screen.rules;
    StartGameScreen(cameraPair, *player);
    // Forward, at the enemy, until the player falls.
    ScriptedInput::Keyboard().keys[DikW] = 0x80;
    for (int frame = 0; frame < 60 * FramesPerSecond && controller.respawnTime <= 0.0f; ++frame) {
        Keyboard::Poll();
        GameFrame(cameraPair, rules, Frame);
    }
    ASSERT_GT(controller.respawnTime, 0.0f) << "the player never fell";
    ScriptedInput::Keyboard().keys[DikW] = 0;
    Keyboard::Poll();
    const Vec3 fall = controller.deathPosition;
    float farthest = 0.0f;
    for (int frame = 0; frame < Minutes * 60 * FramesPerSecond; ++frame) {
        GameFrame(cameraPair, rules, Frame);
        farthest = std::max(farthest, Vec3::Distance(cameraPair.Get(0).GetPosition(), fall));
    }
    EXPECT_EQ(controller.soldier, nullptr);
    EXPECT_LT(farthest, DeathViewReach);
    world.Clear();
}

// One suite a seed, so that the test runner runs the seeds side by side.
INSTANTIATE_TEST_SUITE_P(Seed5, DeathCameraTest, testing::Values(5u));
INSTANTIATE_TEST_SUITE_P(Seed9, DeathCameraTest, testing::Values(9u));
INSTANTIATE_TEST_SUITE_P(Seed13, DeathCameraTest, testing::Values(13u));

}  // namespace
