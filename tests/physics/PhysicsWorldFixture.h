/*
 * Gives physics tests a World whose renderer ignores requests to rebuild pools.
 */
#pragma once

#include "scene/SceneRenderer.h"
#include "tests/physics/collision/CollisionFixture.h"
#include "world/World.h"

// A World in the collision test's game folder.
class PhysicsWorldTest : public CollisionTest {
protected:
    class QuietRenderer : public SceneRenderer {
    public:
        void RequestPoolRebuild(int) override {}
        void RebuildPoolsNow(int) override {}
    };

    // Declared before the world, which takes its address, so it outlives it.
    QuietRenderer renderer;
    World world{&renderer};
};
