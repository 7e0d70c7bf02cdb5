#include "model/Bone.h"
#include "model/BonePool.h"
#include "tests/physics/WorldBoxesFixture.h"
#include "units/Soldier.h"
#include "world/GenericObject.h"

namespace {

// A soldier walking with his lower legs over a box, off the land (there is none here): his steps
// raise dust where the legs' reach meets the object he stands on, and only while he stands on it.
TEST_F(WorldBoxesTest, FootstepsRaiseDustOnTheObjectStoodOn) {
    GenericObject roof(&world);
    Attach(roof.model, roof.collision, {0.0f, -1.2f, 0.0f});
    Soldier* soldier = world.CreateSoldier(0, 0, {0, 0, 0}, 0.0f);
    soldier->model.CreateEmpty(false);
    for (const char* name : {"RLowerLeg", "LLowerLeg"}) {
        Bone* leg = BonePool::Instance().Alloc();
        leg->name = name;
        soldier->model.Root()->AddChild(leg);
    }
    soldier->health = 100.0f;
    soldier->body.moveSpeed = 1.0f;
    const struct {
        unsigned char onObject;
        GenericObject* below;
        std::size_t puffs;
    } cases[] = {{1, &roof, 2}, {0, &roof, 0}, {1, nullptr, 0}};
    for (const auto& c : cases) {
        world.particles.smoke.clear();
        soldier->body.onTerrain = 0;
        soldier->body.onGenericObject = c.onObject;
        soldier->body.genericBelow = c.below;
        soldier->Think(1.0f / 30.0f);
        EXPECT_EQ(c.puffs, world.particles.smoke.size()) << int(c.onObject) << " " << (c.below != nullptr);
    }
    soldier->body.genericBelow = nullptr;
    roof.collision.Detach();
}

}  // namespace
