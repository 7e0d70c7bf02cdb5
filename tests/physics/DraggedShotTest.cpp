#include "core/DataFault.h"
#include "tests/physics/PlayFixture.h"
#include "tests/units/RecordingServices.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/ProjectileManager.h"
#include "units/ProjectileType.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Flat ground and a shooter at its middle; every projectile row has the drag a table gave as 3.4e38.
class DraggedShotTest : public PlayTest {
protected:
    static constexpr Vec3 Muzzle = {0.5f, 0.0f, 1.4f};

    DraggedShotTest() {
        FillTerrain(world.terrain, GridLand(
                                       8, -100.0f, -100.0f, 200.0f, [](float, float) { return 0.0f; },
                                       [](float, float) { return 0.0f; }));
        world.aiEnabled = 0;
    }
    ~DraggedShotTest() override {
        world.projectiles.Clear();
        ProjectileTypes.clear();
    }

    RecordingServices services;
};

// A drag that would stop a shot at the muzzle is held where the shot still leaves its owner's range:
// it ends there, at every frame rate, instead of hanging in the air for the longest flight.
TEST_F(DraggedShotTest, AShotWhoseDragIsHeldStillLeavesItsOwnersRange) {
    const struct {
        const char* name;
        int kind;
        float speed;
        float mass;
        float thrust;
    } shots[] = {{"bullet", BulletKind, 150.0f, 0.02f, 0.0f}, {"rocket", RocketKind, 30.0f, 5.0f, 20.0f}};
    Soldier* shooter = AddSoldier(0, {0, 0, 0});
    for (const auto& shot : shots) {
        ProjectileType row;
        row.name = shot.name;
        row.mass = shot.mass;
        row.thrust = shot.thrust;
        row.drag = 3.4e38f;
        ProjectileTypes.assign(8, row);
        for (const float framesASecond : {4.0f, 10.0f, 30.0f, 60.0f}) {
            SCOPED_TRACE(testing::Message() << shot.name << " at " << framesASecond << " frames a second");
            world.projectiles.Fire(shot.kind, Muzzle, {shot.speed, 0.0f, 0.0f}, 10.0f, shooter);
            float flown = 0.0f, farthest = 0.0f;
            while (!world.projectiles.projectiles.empty() && flown < 2.0f * ProjectileManager::MostFlightTime) {
                world.Update(1.0f / framesASecond);
                flown += 1.0f / framesASecond;
                if (!world.projectiles.projectiles.empty())
                    farthest = std::max(farthest, world.projectiles.projectiles.front().position.x);
            }
            EXPECT_LT(flown, ProjectileManager::MostFlightTime);
            EXPECT_GT(farthest, 0.9f * ProjectileManager::OwnerRange);
            world.projectiles.Clear();
        }
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_TRUE(std::any_of(reported.begin(), reported.end(), [&](const std::string& line) {
            return line.rfind(std::string("a projectile's drag: ") + shot.name + "'s 4096 would hold a shot of speed",
                              0) == 0;
        }));
    }
}

}  // namespace
