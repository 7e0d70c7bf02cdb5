/*
 * Checks how the scene's pools turn world objects into render batches. One loose scrap piece and
 * one piece of vehicle debris give a single instance each, so instance counts and pending bits
 * show what has been rebuilt: by Request itself, by a direct Rebuild, or by the pools' own thread,
 * which the last test starts.
 */
#include "core/Clock.h"
#include "scene/ScenePools.h"
#include "tests/scene/PoolFixture_host.h"
#include "world/GenericObject.h"
#include "world/World.h"

#include <vector>

namespace {

// Pools over a world whose loose scrap (soldier category) and vehicle debris (vehicle category)
// are pooled bones of one quad part each.
class ScenePoolsTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        quad = Part(0xFF0000FF);
        // The world's lists point into this vector, so it must not reallocate: the second
        // push_back could otherwise move the first piece away from its stored address.
        pieces.reserve(2);
        for (auto* list : {&world.looseScrap, &world.vehicleDebris}) {
            pieces.push_back({BoneWith({quad}, 0), {}, nullptr, 0, 0.0f});
            list->push_back(&pieces.back());
        }
    }
    void TearDown() override {
        pools.StopThread();
        pools.Clear(PoolAll);
        world.looseScrap.clear();
        world.vehicleDebris.clear();
        for (ScrapPiece& piece : pieces) FreeBone(piece.bone);
        // The member outlives TearDown, so its chunk is let go here, ahead of the base class's
        // tear-down.
        quad = MeshChunk();
        PoolTest::TearDown();
    }

    static std::size_t Instances(const RenderPool& pool) {
        std::size_t count = 0;
        for (const RenderBatch& batch : pool.Batches()) count += batch.instances.size();
        return count;
    }

    MeshChunk quad;
    World world{nullptr};
    ScenePools pools{&world};
    std::vector<ScrapPiece> pieces;
};

TEST_F(ScenePoolsTest, OtherKindsAreRebuiltAtOnceAndSoldiersLeftToTheThread) {
    pools.Request(PoolSoldiers | PoolVehicles);
    EXPECT_EQ(Instances(pools.Vehicles()), 1u);
    EXPECT_EQ(Instances(pools.Soldiers()), 0u);
    EXPECT_EQ(pools.PendingBits(), 1u);
    pools.Rebuild(PoolSoldiers);
    EXPECT_EQ(Instances(pools.Soldiers()), 1u);
    EXPECT_EQ(pools.PendingBits(), 0u);

    // SetUp fills the loose scrap list first, so piece 0 is the one in the soldier pool.
    pools.ForgetSoldierBones(pieces[0].bone);
    EXPECT_EQ(Instances(pools.Soldiers()), 0u) << "a freed bone is never drawn";

    // No thread runs here, so this request is still pending when Clear drops it along with the
    // batches.
    pools.Request(PoolSoldiers);
    pools.Clear(PoolAll);
    EXPECT_EQ(pools.PendingBits(), 0u);
    EXPECT_EQ(Instances(pools.Vehicles()), 0u);
    EXPECT_TRUE(pools.Soldiers().Batches().empty());
}

TEST_F(ScenePoolsTest, ObjectsWithoutAModelAreLeftOut) {
    world.genericObjects.push_back(new GenericObject(&world));
    pools.Request(PoolGeneric);
    EXPECT_TRUE(pools.Generic().Batches().empty());
}

TEST_F(ScenePoolsTest, TheThreadFillsTheOtherBufferAndSwapsItIn) {
    // Soldiers() returns the buffer to be drawn, so a swap shows as a changed address.
    const RenderPool* before = &pools.Soldiers();
    pools.StartThread();
    pools.Request(PoolSoldiers);
    while (pools.PendingBits() != 0) SleepMilliseconds(5);
    // Drawing meanwhile is safe: the buffer drawn is never the one refilled.
    Graphics::Clear(0xFF000000, true, true, false);
    pools.DrawSoldiers();
    pools.StopThread();
    EXPECT_EQ(pools.PendingBits(), 0u);
    EXPECT_NE(&pools.Soldiers(), before);
    EXPECT_EQ(Instances(pools.Soldiers()), 1u);
}

}  // namespace
