#include "tests/physics/PlayFixture.h"
#include "tests/units/RecordingServices.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/ProjectileType.h"

#include <algorithm>

namespace {

// Flat ground, the shipped flame's numbers and a flame thrower's muzzle at chest height, fired level.
class FlameReachTest : public PlayTest {
protected:
    static constexpr Vec3 Muzzle = {0.5f, 0.0f, 1.4f};
    static constexpr float FlameSpeed = 25.0f;

    FlameReachTest() {
        FillTerrain(world.terrain, GridLand(
                                       8, -100.0f, -100.0f, 200.0f, [](float, float) { return 0.0f; },
                                       [](float, float) { return 0.0f; }));
        ProjectileType flame;
        flame.mass = 1.0f;
        flame.flameSpread = 1.5f;
        flame.drag = 2.0f;
        flame.gravityScale = 0.2f;
        ProjectileTypes.assign(8, flame);
        // The soldiers stand still; only the flame moves.
        world.aiEnabled = 0;
    }
    ~FlameReachTest() override {
        world.projectiles.Clear();
        ProjectileTypes.clear();
    }

    // Fires one flame level along +X and steps the world at the frame rate until it is gone; the
    // farthest it got from the muzzle.
    float FlameReach(Soldier* shooter, float framesASecond) {
        world.projectiles.Fire(FlameKind, Muzzle, {FlameSpeed, 0.0f, 0.0f}, 20.0f, shooter);
        float reach = 0.0f;
        for (int frame = 0; frame < 10 * framesASecond && !world.projectiles.projectiles.empty(); ++frame) {
            reach = std::max(reach, world.projectiles.projectiles.front().position.x - Muzzle.x);
            world.Update(1.0f / framesASecond);
        }
        EXPECT_TRUE(world.projectiles.projectiles.empty());
        return reach;
    }

    RecordingServices services;
};

TEST_F(FlameReachTest, AFlameReachesAsFarAtEveryFrameRate) {
    Soldier* shooter = AddSoldier(0, {0, 0, 0});
    float reaches[3] = {};
    const float rates[3] = {4.0f, 10.0f, 30.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << rates[i] << " frames a second");
        reaches[i] = FlameReach(shooter, rates[i]);
        EXPECT_GT(reaches[i], 9.0f);
    }
    const auto [shortest, longest] = std::minmax_element(reaches, reaches + 3);
    EXPECT_LT(*longest - *shortest, 1.0f) << reaches[0] << " " << reaches[1] << " " << reaches[2];
}

}  // namespace
