#include "app/DirectInputKeys.h"
#include "scene/CameraPair.h"
#include "scene/GameCamera.h"
#include "tests/units/ScriptedControllerInput.h"
#include "tests/units/ai/BattleFixture_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "units/PlayerController.h"
#include "world/WorldTypes.h"
#include "world/terrain/Terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace {

constexpr float Frame = 1.0f / 30.0f;
// The game's projection: its near plane 1 ahead of the eye, a vertical field of view of pi/4, on a
// 4:3 screen or on one as wide as 16:9.
constexpr float NearPlane = 1.0f;
constexpr float HalfHeight = 0.41421356f;
constexpr float HalfWidths[] = {HalfHeight * 4.0f / 3.0f, HalfHeight * 16.0f / 9.0f};

float Ground(const Terrain& land, Vec3 at) {
    float ground = 0.0f;
    return land.GroundAt(at.x, at.y, ground, nullptr, nullptr) ? ground : land.HeightAt(at.x, at.y);
}

// A level of the lessons' land holding the player's soldier alone, at that place and facing.
std::string LoneSoldierOnTheLessonsLand(const std::string& name, Vec3 at, float rotation) {
    const std::string level = (battle_game::Folder() / name).string();
    std::ofstream(level) << "Terrain\ncnt: 1\nfilename\ndata\\models\\land\\tutorial.mbm\n\n"
                            "Soldiers\ncnt: 1\ntolvane\ttype\tpos\t\trot\n0\t0\t("
                         << at.x << "," << at.y << "," << at.z << ")\t" << rotation << "\n";
    return level;
}

// How the camera stands towards the land: the least height of the eye and of the corners of its
// near plane, on either screen, over the ground below them (below 0: the view shows the inside of the land), the
// eye's greatest height over the ground, and the frames in which the land hides the point shown.
struct OverLand {
    float lowest = 1000.0f;
    float highest = -1000.0f;
    int hiddenFrames = 0;

    void See(const Terrain& land, const GameCamera& camera, Vec3 shown) {
        const Vec3 eye = camera.GetPosition();
        const Vec3 forward = (camera.GetTarget() - eye).Normalized();
        const Vec3 right = Vec3::Cross(forward, {0.0f, 0.0f, 1.0f}).Normalized();
        const Vec3 up = Vec3::Cross(right, forward);
        lowest = std::min(lowest, eye.z - Ground(land, eye));
        highest = std::max(highest, eye.z - Ground(land, eye));
        for (const float halfWidth : HalfWidths) {
            for (const float across : {-halfWidth, halfWidth}) {
                for (const float down : {-HalfHeight, HalfHeight}) {
                    const Vec3 corner = eye + forward * NearPlane + right * across + up * down;
                    lowest = std::min(lowest, corner.z - Ground(land, corner));
                }
            }
        }
        const Vec3 apart = shown - eye;
        Vec3 point;
        Vec3 normal;
        hiddenFrames += land.Raycast({eye, apart.Normalized()}, point, normal, false, false) &&
                        Vec3::Distance(point, eye) < apart.Length() - NearPlane;
    }
};

// The third-person camera stands 6 behind the soldier and 2.7 above his feet. Walking down a bank of
// the lessons' land that rises faster behind him, and backing up it again, it stays over the land
// at its place, no higher than it needs, and the land never hides the soldier from it.
TEST_F(BattleTest, TheThirdPersonCameraStaysOverASlopeWalkingDownAndBackingUp) {
    constexpr int WalkFrames = 30 * 2;
    constexpr float PlainHeight = 2.7f;
    world.setup.gameType = GameSlayer;
    CameraPair cameras;
    ScriptedControllerInput input(world, cameras);
    HeadlessBattle battle(world, 3);
    ASSERT_TRUE(battle.Load(LoneSoldierOnTheLessonsLand("bank.txt", {-180.0f, 132.0f, 5.0f}, -1.5708f)));
    PlayerController& controller = PlayerController::Instance();
    Soldier* player = controller.soldier;
    ASSERT_NE(player, nullptr);
    StartGameScreen(cameras, *player);
    const float top = player->body.position.z;
    for (const int key : {DikW, DikS}) {
        SCOPED_TRACE(key == DikW ? "walking down" : "backing up");
        OverLand seen;
        for (int frame = 0; frame < WalkFrames; ++frame) {
            KeysFrame(cameras, {key}, Frame);
            seen.See(world.terrain, cameras.Get(0), player->body.position + Vec3{0.0f, 0.0f, 1.0f});
        }
        EXPECT_GT(seen.lowest, 0.0f);
        EXPECT_LE(seen.highest, PlainHeight + 2.0f);
        EXPECT_EQ(seen.hiddenFrames, 0);
        if (key == DikW) {
            EXPECT_LT(player->body.position.z, top - 10.0f) << "the soldier never went down the bank";
        }
    }
    EXPECT_EQ(controller.soldier, player);
    controller.cameras = nullptr;
    world.Clear();
}

// A soldier shot dead at the foot of a hillside that rises behind him: the death view, which stands
// 40 behind and 30 above the fall, would be inside it. The camera stays over the land all the way
// there and while it shows the fall, and keeps the fall in sight.
TEST_F(BattleTest, TheDeathViewBesideAHillsideStaysOverTheLand) {
    constexpr int BulletKind = 1;
    constexpr float KillingDamage = 1000.0f;
    constexpr int ViewFrames = 30 * 4;
    world.setup.gameType = GameSlayer;
    CameraPair cameras;
    ScriptedControllerInput input(world, cameras);
    HeadlessBattle battle(world, 3);
    ASSERT_TRUE(battle.Load(LoneSoldierOnTheLessonsLand("foot.txt", {-100.0f, 100.0f, -40.0f}, 0.0f)));
    PlayerController& controller = PlayerController::Instance();
    Soldier* player = controller.soldier;
    ASSERT_NE(player, nullptr);
    StartGameScreen(cameras, *player);
    for (int frame = 0; frame < 15; ++frame) {
        KeysFrame(cameras, {}, Frame);
    }
    const Vec3 chest = player->model.FindBone("Chest")->WorldMatrix().Translation();
    world.projectiles.Fire(BulletKind, chest + Vec3{3.0f, 0.0f, 0.0f}, {-150.0f, 0.0f, 0.0f}, KillingDamage, nullptr);
    OverLand seen;
    int frame = 0;
    for (; frame < ViewFrames; ++frame) {
        KeysFrame(cameras, {}, Frame);
        if (controller.respawnTime > 0.0f) {
            seen.See(world.terrain, cameras.Get(0), controller.deathPosition + Vec3{0.0f, 0.0f, 1.0f});
        }
    }
    ASSERT_EQ(controller.soldier, nullptr) << "the soldier was not shot dead";
    EXPECT_GT(seen.lowest, 0.0f);
    EXPECT_EQ(seen.hiddenFrames, 0);
    controller.cameras = nullptr;
    world.Clear();
}

}  // namespace
