#include "bench/FallenCount.h"
#include "model/BoneNames.h"
#include "tests/units/SoldierFixture.h"

namespace {

// The battle benchmark counts the fallen of each frame while bodies are rebuilt from scrap in it:
// a rebuilt body adds to the living, or moves a dead one to another side, and must count as no
// death; a soldier falling out of the world in the same frame counts as one.
TEST_F(SoldierTest, TheFallenOfAFrameAreCountedWhileBodiesAreRebuiltFromScrap) {
    const struct {
        bool deadBodyLies;  // the build revives a body of the other side instead of making one
        bool oneFallsOut;
        int fallen;
    } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 1}, {true, true, 1}};
    for (const auto& c : cases) {
        world.Clear();
        world.ai.Init(&world);
        if (c.deadBodyLies) {
            Make(4, 2)->health = 0.0f;
        }
        Soldier* builder = Make(0, 1);
        for (int bone = 0; bone < Soldier::BoneSlots; ++bone) {
            builder->scrapSlots[static_cast<std::size_t>(bone)] =
                world.TakeScrap(LoosePiece(BoneNameFromIndex(bone), 0));
        }
        builder->buildTimer = 0.01f;
        if (c.oneFallsOut) {
            world.CreateSoldier(1, 2, {0.0f, 0.0f, -50.0f}, 0.0f);
        }
        FallenCount count;
        count.BeforeFrame(world);
        world.Update(0.1f);
        ASSERT_TRUE(builder->scrapSlots[0] == nullptr) << "the build did not finish in the frame";
        EXPECT_EQ(c.fallen, count.AfterFrame(world)) << c.deadBodyLies << c.oneFallsOut;
        EXPECT_EQ(c.fallen, count.Total());
    }
}

}  // namespace
