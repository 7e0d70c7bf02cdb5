#include "model/Bone.h"
#include "scene/CameraPair.h"
#include "tests/units/ScriptedControllerInput.h"
#include "tests/units/ai/BattleFixture_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "units/Projectile.h"
#include "units/WeaponType.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

Vec3 ChestOf(Soldier& soldier) { return soldier.model.FindBone("Chest")->WorldMatrix().Translation(); }

// A flame thrower's soldier (the player, standing still) behind a soldier of the other side who stands
// on the land facing away from him; both start at the seed.
class FlameBurnTest : public BattleTest, public testing::WithParamInterface<unsigned> {
protected:
    static constexpr float SettleSeconds = 1.5f;  // both have landed and stand
    static constexpr float MuzzleAhead = 0.8f;    // the flame thrower's muzzle, ahead of the chest
    static constexpr float WatchSeconds = 2.0f;   // longer than a flame lives

    // The target stands ahead of the shooter by the distance; a flame fired at a point beside his chest
    // (left of it by side) as the shooter's flame thrower fires it, the world stepped at the frame rate
    // until it burns him or the flame is long gone. Whether it burnt him; reach is how far from the
    // muzzle the point is.
    bool Burns(float ahead, float side, int framesPerSecond, float& reach) {
        const std::string level = (battle_game::Folder() / "flame.txt").string();
        std::ostringstream soldiers;
        soldiers << "Terrain\ncnt: 1\nfilename\ndata\\models\\land\\titleland.mbm\n\n"
                 << "Soldiers\ncnt: 2\ntolvane\ttype\tpos\t\trot\n"
                 << "0\t2\t(-30.00,-6.00,5.00)\t0.00\n1\t0\t(" << -30.0f + ahead << ",-6.00,5.00)\t0.00\n";
        std::ofstream(level) << soldiers.str();
        world.setup.gameType = GameSlayer;
        CameraPair cameras;
        ScriptedControllerInput input(world, cameras);
        HeadlessBattle battle(world, GetParam());
        if (!battle.Load(level)) {
            ADD_FAILURE() << "the level did not load";
            return false;
        }
        Soldier* shooter = PlayerController::Instance().soldier;
        Soldier* target = world.teams[1].front();
        StartGameScreen(cameras, *shooter);
        const float frameTime = 1.0f / static_cast<float>(framesPerSecond);
        for (int frame = 0; frame < SettleSeconds * framesPerSecond; ++frame) {
            KeysFrame(cameras, {}, frameTime);
        }
        const Vec3 aimAt = ChestOf(*target) + Vec3{0.0f, side, 0.0f};
        Vec3 facing = aimAt - ChestOf(*shooter);
        facing.z = 0.0f;
        const Vec3 muzzle = ChestOf(*shooter) + facing.Normalized() * MuzzleAhead;
        reach = Vec3::Distance(muzzle, aimAt);
        const WeaponType* flameThrower = GetWeaponType(FlameKind);
        const float health = target->health;
        world.projectiles.Fire(FlameKind, muzzle, (aimAt - muzzle).Normalized() * ProjectileSpeedInUse(*flameThrower),
                               flameThrower->damage, shooter);
        for (int frame = 0; frame < WatchSeconds * framesPerSecond && target->health == health; ++frame) {
            KeysFrame(cameras, {}, frameTime);
        }
        const bool burnt = target->health < health;
        world.projectiles.Clear();
        world.Clear();
        return burnt;
    }
};

// A long frame carries a flame several strides: at 4 frames a second its first step ends over 4 out,
// its second over 6. It burns the soldier it passed on the way, as a run of short frames would.
TEST_P(FlameBurnTest, AFlameBurnsTheSoldierItPassesAtEveryFrameRate) {
    const struct {
        float ahead;  // of the target's spot before the shooter's
        float side;   // of the aim beside the target's chest
    } cases[] = {{2.25f, 0.0f}, {3.5f, 0.0f}, {5.75f, 0.0f}, {7.75f, 1.0f}};
    for (const auto [ahead, side] : cases) {
        for (int framesPerSecond : {4, 10, 30}) {
            float reach = 0.0f;
            const bool burnt = Burns(ahead, side, framesPerSecond, reach);
            EXPECT_TRUE(burnt) << "a soldier " << reach << " from the muzzle, the aim " << side
                               << " beside his chest, at " << framesPerSecond << " frames a second";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seed3, FlameBurnTest, testing::Values(3u));
INSTANTIATE_TEST_SUITE_P(Seed7, FlameBurnTest, testing::Values(7u));
INSTANTIATE_TEST_SUITE_P(Seed11, FlameBurnTest, testing::Values(11u));

}  // namespace
