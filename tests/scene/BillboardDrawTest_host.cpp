#include "core/Matrix4.h"
#include "scene/BillboardRenderer.h"
#include "scene/Camera.h"
#include "scene/SceneRenderer.h"
#include "tests/SourceRoot.h"
#include "tests/render/gl/GLTestDevice_host.h"
#include "world/Tree.h"
#include "world/World.h"

#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// One tree at the origin drawn as a billboard (white, without its picture) on black, seen level
// from 40 units away.
class BillboardDrawTest : public GLDeviceTestBase {
protected:
    void SetUp() override {
        ASSERT_EQ(0, chdir(SourceRoot));
        GLDeviceTestBase::SetUp();
        world.trees.push_back(new Tree());
        billboards = std::make_unique<BillboardRenderer>(&world);
        camera.Apply(nullptr, false);
        const Matrix4 projection = Matrix4::Perspective(1.0f, 1.0f, 1.0f, 500.0f);
        Graphics::SetProjectionMatrix(projection.m);
    }
    void TearDown() override {
        billboards.reset();
        GLDeviceTestBase::TearDown();
    }
    // Whether the pixels along the middle row are covered, left to right.
    std::vector<bool> MiddleRowFrom(Vec3 eye) {
        camera.SetPosition(eye, true);
        Graphics::SetViewMatrix(Matrix4::LookAt(eye, {0, 0, 8}, {0, 0, 1}, false, false));
        Graphics::Clear(0, true, true, false);
        billboards->Draw(true);
        Graphics::UnbindShaders();
        std::vector<bool> covered;
        for (int x = 0; x < 32; ++x) covered.push_back((PixelAt(x, 16) & 0x00FFFFFFu) == 0x00FFFFFFu);
        return covered;
    }

    SceneRenderer renderer;
    World world{&renderer};
    Camera camera;
    std::unique_ptr<BillboardRenderer> billboards;  // made on the device
};

TEST_F(BillboardDrawTest, BillboardsTurnTowardsTheCamera) {
    ASSERT_TRUE(billboards->shader.IsLoaded());
    const std::vector<bool> front = MiddleRowFrom({-40, 0, 8});
    EXPECT_TRUE(front[16]);
    EXPECT_FALSE(front[1]);
    EXPECT_FALSE(front[30]);
    // Seen from any side it is the same upright square.
    EXPECT_EQ(front, MiddleRowFrom({0, -40, 8}));
    EXPECT_EQ(front, MiddleRowFrom({28.28427f, 28.28427f, 8}));
}

}  // namespace
