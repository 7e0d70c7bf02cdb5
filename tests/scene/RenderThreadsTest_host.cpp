/*
 * Runs the render pool and visibility threads beside a main thread that moves the same bones, to
 * bring out data races and check the final result. World lists and bone positions are changed
 * under the world lock, while rebuild requests and drawing happen outside it. Teardown order
 * matters: threads first, then the lists and pools that point at the pieces, and the bones last.
 */
#include "core/Clock.h"
#include "core/ConsoleSwitches.h"
#include "core/ScopedLock.h"
#include "physics/collision/CollisionData.h"
#include "physics/collision/CollisionNode.h"
#include "scene/Camera.h"
#include "scene/ScenePools.h"
#include "scene/VisibilityUpdater.h"
#include "tests/scene/PoolFixture_host.h"
#include "world/World.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using RenderThreadsTest = PoolTest;

// The pool and visibility threads at work while the main thread moves the pieces under the world
// lock, asks for rebuilds and draws, as a frame does; ThreadSanitizer watches the run.
TEST_F(RenderThreadsTest, PoolsAndCullingRunBesideTheWorldUpdate) {
    ConsoleSwitches::SetLive(true);
    World world{nullptr};
    const MeshChunk quad = Part(0xFF0000FF);
    CollisionData unitSphere;
    unitSphere.radius = 1.0f;
    constexpr int kPieces = 8;
    std::vector<ScrapPiece> pieces;
    std::vector<std::unique_ptr<CollisionNode>> nodes;
    // The world keeps pointers into this vector, so it must not reallocate while the pieces are
    // added.
    pieces.reserve(kPieces);
    {
        ScopedLock guard(world.lock);
        for (int i = 0; i < kPieces; ++i) {
            nodes.push_back(std::make_unique<CollisionNode>());
            pieces.push_back({BoneWith({quad}, 0.1f * static_cast<float>(i)), {}, nodes.back().get(), 0, 0.0f});
            nodes.back()->frame = pieces.back().bone;
            nodes.back()->data = &unitSphere;
            // Pieces start invisible, so a value of 1 later can only come from the culling.
            pieces.back().bone->visible = 0;
            world.looseScrap.push_back(&pieces.back());
            world.scrap.push_back(&pieces.back());
        }
    }
    Camera camera;
    camera.SetPosition({-10, 0, 0}, true);
    camera.SetTarget({0, 0, 0}, true);
    camera.SetUp({0, 0, 1}, true);
    camera.Apply(nullptr, false);
    ScenePools pools(&world);
    VisibilityUpdater updater(&world);
    updater.AddPlaneSet();
    pools.StartThread();

    // A number of frames, and then more until the culling thread has seen the pieces in view, however
    // slow the machine.
    const auto allSeen = [&] {
        // The check takes the lock itself, and the loop calls it between frames, after the frame's
        // own guard has ended.
        ScopedLock guard(world.lock);
        return std::all_of(pieces.begin(), pieces.end(),
                           [](const ScrapPiece& piece) { return piece.bone->visible == 1; });
    };
    // The first 150 frames run without asking allSeen, as the left side already decides.
    for (int frame = 0; frame < 150 || !allSeen(); ++frame) {
        {
            ScopedLock guard(world.lock);
            // All pieces move together between x = 0 and 0.49, about 10 units in front of the
            // camera and well inside the depth range of 1 to 100.
            for (ScrapPiece& piece : pieces)
                piece.bone->SetPosition({0.01f * static_cast<float>(frame % 50), 0, 0}, false);
        }
        updater.BuildFrustum(Matrix4::Perspective(0.78539816f, 1.0f, 1.0f, 100.0f), 100.0f, 2.0f, 0);
        updater.MarkDirty();
        pools.Request(PoolSoldiers);
        pools.DrawSoldiers();
        SleepMilliseconds(2);
    }
    while (pools.PendingBits() != 0) SleepMilliseconds(2);
    pools.StopThread();
    updater.SetEnabled(false);
    // The eight bones share one quad's buffers, so they end up in a single batch.
    EXPECT_EQ(pools.Soldiers().Batches().size(), 1u);
    for (const ScrapPiece& piece : pieces) EXPECT_EQ(piece.bone->visible, 1) << "the pieces in view were culled";
    {
        ScopedLock guard(world.lock);
        // The world outlives the pieces, which are declared after it, so its pointers to them have
        // to go first.
        world.looseScrap.clear();
        world.scrap.clear();
    }
    // The batches hold pointers to the bones and are emptied before the bones are freed.
    pools.Clear(PoolAll);
    for (ScrapPiece& piece : pieces) FreeBone(piece.bone);
    ConsoleSwitches::SetLive(false);
}

}  // namespace
