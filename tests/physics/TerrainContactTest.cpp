/*
 * Puts a unit cube at different heights over flat land and checks what one terrain contact does to
 * its rigid body. Each table row builds a fresh body, so only height, velocity and the supported
 * flag vary, and the contact changes the body in place. The LandNear is shared by all rows.
 */
#include "physics/TerrainContact.h"
#include "physics/LandNear.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "world/RigidBody.h"

#include <gtest/gtest.h>

namespace {

// A cube of side 1 above a flat land at height 0, straddling four squares (eight triangles).
OrientedBox CubeAt(Vec3 centre) { return {centre, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0.5f, 0.5f, 0.5f}}; }

}  // namespace

TEST(TerrainContactTest, BoxesAgainstFlatLand) {
    Terrain terrain(nullptr);
    FillTerrain(terrain,
                GridLand(
                    4, 0.0f, 0.0f, 8.0f, [](float, float) { return 0.0f; }, [](float, float) { return 0.0f; }));
    struct Case {
        const char* name;
        float height;  // of the cube's centre
        Vec3 velocity;
        unsigned char supported;
        float endHeight;
        Vec3 endVelocity;
        unsigned char resting;
    };
    const float h = 0.01f;
    LandNear near;
    for (const Case& c : {
             Case{"clear of the ground", 1.0f, {0, 0, -5}, 0, 1.0f, {0, 0, -5}, 0},
             Case{"fast fall rebounds once", 0.3f, {1, 0, -5}, 0, 0.5f, {0.5f, 0, 2.5f}, 0},
             Case{"slow fall rests", 0.3f, {0, 0, -0.1f}, 0, 0.5f, {0, 0, 0}, 1},
             Case{"supported always rebounds", 0.3f, {0, 0, -0.1f}, 1, 0.5f, {0, 0, 0.05f}, 0},
         }) {
        SCOPED_TRACE(c.name);
        RigidBody body;
        // The cube spans x 3.3 to 4.3 and y 3.8 to 4.8, so both ranges cross the grid line at 4.
        body.position = {3.8f, 4.3f, c.height};
        body.velocity = c.velocity;
        body.angularVelocity = {1, 2, 3};
        body.restitution = 0.5f;
        body.supported = c.supported;
        // At height 0.3 the cube reaches down to -0.2 and is lifted to 0.5. Restitution 0.5 turns
        // -5 into 2.5 once, however many triangles are touched. The radius 0.9 covers the half
        // diagonal, 0.866.
        BoxTerrainContact(near, terrain.collision, {body.position, 0.9f}, CubeAt(body.position), h, body);
        EXPECT_NEAR(c.endHeight, body.position.z, 1e-5f);
        EXPECT_TRUE(Vec3::NearlyEqual(c.endVelocity, body.velocity, 1e-5f));
        EXPECT_EQ(c.resting, body.resting);
        EXPECT_EQ(c.resting ? 0.0f : 3.0f, body.angularVelocity.z);
    }
}
