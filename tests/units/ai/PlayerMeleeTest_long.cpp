#include "app/DirectInputKeys.h"
#include "scene/CameraPair.h"
#include "tests/units/ScriptedControllerInput.h"
#include "tests/units/ai/BattleFixture_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "units/ActionState.h"
#include "units/PlayerController.h"
#include "units/ai/GroundPlane.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

constexpr int KeyBackspace = 0x0E;

float Apart(const Soldier& one, const Soldier& other) {
    return std::sqrt(FlatDistanceSq(one.body.position, other.body.position));
}

// The player walks up behind an enemy who stands still, unaware of him, until the soldiers' contact
// stops him, and presses the melee key once: the strike hurts the soldier straight ahead, in the
// third-person view and in the first, and at the slow frames of a weak machine, whose long steps
// must not carry him through the enemy.
TEST_F(BattleTest, ThePlayersMeleeHurtsAStillSoldierAheadAtTheSpacingContactLeaves) {
    constexpr float WalkSeconds = 3.0f;
    constexpr float StandSeconds = 0.33f;
    constexpr float SwingSeconds = 1.0f;
    constexpr float FirstUpdate = 0.001f;         // the game screen's first update is this short
    constexpr float NearestContactLeaves = 1.4f;  // two standing soldiers keep about 1.5 apart
    constexpr float WithinReach = 2.0f;
    const std::string level = (battle_game::Folder() / "punch.txt").string();
    std::ofstream(level) << "Terrain\ncnt: 1\nfilename\ndata\\models\\land\\titleland.mbm\n\n"
                            "Soldiers\ncnt: 2\ntolvane\ttype\tpos\t\trot\n"
                            "0\t0\t(-30.00,-6.00,5.00)\t0.00\n1\t0\t(-26.00,-6.00,5.00)\t0.00\n";
    world.setup.gameType = GameSlayer;
    const struct {
        int view;
        unsigned seed;
        int framesPerSecond;
    } cases[] = {{PlayerController::ThirdPerson, 3u, 30},
                 {PlayerController::FirstPerson, 7u, 30},
                 {PlayerController::ThirdPerson, 11u, 12},
                 {PlayerController::FirstPerson, 5u, 8},
                 {PlayerController::ThirdPerson, 9u, 4}};  // the slowest the game's frame clamp allows
    for (const auto [view, seed, framesPerSecond] : cases) {
        {
            SCOPED_TRACE(std::string(view == PlayerController::FirstPerson ? "first" : "third") + " person, seed " +
                         std::to_string(seed) + ", " + std::to_string(framesPerSecond) + " frames a second");
            const float frameTime = 1.0f / static_cast<float>(framesPerSecond);
            CameraPair cameras;
            ScriptedControllerInput input(world, cameras);
            PlayerController& controller = PlayerController::Instance();
            HeadlessBattle battle(world, seed);
            ASSERT_TRUE(battle.Load(level));
            Soldier* player = controller.soldier;
            ASSERT_NE(player, nullptr);
            Soldier* enemy = world.teams[1].front();
            StartGameScreen(cameras, *player);
            KeysFrame(cameras, {}, FirstUpdate);
            if (view == PlayerController::FirstPerson) {
                KeysFrame(cameras, {KeyBackspace}, frameTime);
            }
            ASSERT_EQ(controller.viewMode, view);
            // Forward until the enemy's body stops him, then a moment's stand.
            float apart = Apart(*player, *enemy);
            for (int frame = 0; frame < WalkSeconds * framesPerSecond; ++frame) {
                KeysFrame(cameras, {DikW}, frameTime);
                const float now = Apart(*player, *enemy);
                if (now > apart - 0.001f && now < WithinReach) {
                    break;
                }
                apart = now;
            }
            for (int frame = 0; frame < StandSeconds * framesPerSecond; ++frame) {
                KeysFrame(cameras, {}, frameTime);
            }
            apart = Apart(*player, *enemy);
            ASSERT_GT(apart, NearestContactLeaves) << "contact let the player walk into the enemy";
            ASSERT_LT(apart, WithinReach) << "the walk stopped short of the enemy";
            const Vec3 ahead = (enemy->body.position - player->body.position) * (1.0f / apart);
            ASSERT_GT(Vec3::Dot(Flat(ahead), player->body.facing), 0.99f) << "the enemy is not straight ahead";

            const float health = enemy->health;
            KeysFrame(cameras, {DikF}, frameTime);
            EXPECT_EQ(player->actionState, ActionStateMelee);
            for (int frame = 0; frame < SwingSeconds * framesPerSecond && enemy->health == health; ++frame) {
                KeysFrame(cameras, {}, frameTime);
            }
            EXPECT_LT(enemy->health, health) << apart << " apart";
            controller.cameras = nullptr;
            world.Clear();
        }
    }
}

}  // namespace
