#include "scene/Frustum.h"
#include "core/ConsoleSwitches.h"
#include "scene/Camera.h"
#include "scene/VisibilityUpdater.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFieldOfView = 0.78539816f;

// Looking along +x from the origin, z up, square view, far plane 100 units ahead.
PlaneSet ViewAlongX() {
    return BuildFrustumPlanes(Matrix4::Perspective(kFieldOfView, 1.0f, 1.0f, 2500.0f), {0, 0, 0}, {10, 0, 0}, {0, 0, 1},
                              {0, 0, 0}, 100.0f);
}

TEST(Frustum, PointsInsideAndOutsideTheView) {
    // tan(22.5 degrees) = 0.4142: at 50 units the view reaches 20.7 to each side.
    struct Case {
        Vec3 point;
        bool outside;
    };
    const Case cases[] = {{{50, 0, 0}, false},   {{50, 20, 0}, false}, {{50, -20, 0}, false}, {{50, 0, 20}, false},
                          {{50, 0, -20}, false}, {{50, 22, 0}, true},  {{50, -22, 0}, true},  {{50, 0, 22}, true},
                          {{50, 0, -22}, true},  {{-5, 0, 0}, true},   {{99, 0, 0}, false},   {{101, 0, 0}, true},
                          {{0.5f, 0, 0}, false}};
    const PlaneSet planes = ViewAlongX();
    for (const Case& c : cases) {
        EXPECT_EQ(PointOutside(planes, c.point), c.outside) << c.point.x << " " << c.point.y << " " << c.point.z;
    }
}

TEST(Frustum, SpheresOnThePlaneBoundaries) {
    // One plane facing +x through the origin; the other four far behind the spheres.
    PlaneSet planes;
    planes.fill({{0, 0, 1}, 1000});
    planes[0] = {{1, 0, 0}, 0};
    struct Case {
        float x, radius;
        int side;
    };
    const Case cases[] = {{2, 2, 0},     {1.9f, 2, -1}, {0, 2, -1},     {-2, 2, -1},
                          {-2.1f, 2, 1}, {-5, 2, 1},    {0.001f, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SphereSide(planes, {{c.x, 0, 0}, c.radius}), c.side) << c.x << " " << c.radius;
    }
    EXPECT_TRUE(PointOutside(planes, {0, 0, 0})) << "a point on a plane is outside";
}

TEST(VisibilityUpdater, TestsTheCameraFrustumAndObeyTheCullingSwitch) {
    ConsoleSwitches::SetLive(true);
    VisibilityUpdater updater(nullptr);
    updater.SetEnabled(false);
    const int set = updater.AddPlaneSet();
    const int other = updater.AddPlaneSet();
    const Sphere ahead = {{50, 0, 0}, 1};
    // A set never built: every point outside, every sphere crossing.
    EXPECT_TRUE(updater.TestPoint({50, 0, 0}, &set));
    EXPECT_EQ(updater.TestSphere(ahead, &set), -1);
    Camera camera;
    camera.SetPosition({0, 0, 0}, true);
    camera.SetTarget({10, 0, 0}, true);
    camera.SetUp({0, 0, 1}, true);
    camera.Apply(nullptr, false);
    const Matrix4 projection = Matrix4::Perspective(kFieldOfView, 1.0f, 1.0f, 2500.0f);
    updater.BuildFrustum(projection, 100.0f, 2.0f, set);
    EXPECT_FALSE(updater.TestPoint({50, 0, 0}, nullptr));
    EXPECT_EQ(updater.TestSphere(ahead, nullptr), 0);
    EXPECT_EQ(updater.TestSphere({{-50, 0, 0}, 1}, nullptr), 1);
    // The far plane lies far plus twice the pull-back ahead of the camera.
    EXPECT_FALSE(updater.TestPoint({103.9f, 0, 0}, nullptr));
    EXPECT_TRUE(updater.TestPoint({104.1f, 0, 0}, nullptr));
    // Pulled back 2 units, the view reaches a little wider than from the camera itself.
    EXPECT_FALSE(updater.TestPoint({50, 21.3f, 0}, nullptr));
    EXPECT_TRUE(updater.TestPoint({50, 0, 0}, &other)) << "the other set was left as it was";
    ConsoleSwitches::Set(DebugPaneState::Culling, false);
    EXPECT_FALSE(updater.TestPoint({-50, 0, 0}, nullptr));
    EXPECT_EQ(updater.TestSphere({{-50, 0, 0}, 1}, nullptr), 0);
    ConsoleSwitches::SetLive(false);
}

}  // namespace
