#include "core/ScreenProjection.h"
#include "core/MathConstants.h"

#include "tests/core/MathExpect.h"

#include <cmath>

namespace {

// The camera at (0, -10, 2) looking along +y with z up.
Matrix4 View() { return Matrix4::LookAt({0, -10, 2}, {0, 0, 2}, {0, 0, 1}, false, false); }

// A perspective projection applied as M v: w carries the view depth.
Matrix4 Projection() {
    const float f = 1.0f / std::tan(Pi / 8);
    return {{f * 0.75f, 0, 0, 0, 0, f, 0, 0, 0, 0, 1.0001f, -1.0001f, 0, 0, 1, 0}};
}

const Viewport kViewport = {10, 20, 800, 600};

TEST(ScreenProjection, CenterOfViewMapsToViewportCenter) {
    Vec3 screen;
    ASSERT_TRUE(ProjectToScreen(screen, View(), Projection(), kViewport, {0, 50, 2}));
    EXPECT_NEAR(screen.x, 410.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 320.0f, 1e-3f);
    // x runs from 1 - n.x: a point to the view's side row (its left) lands left of centre.
    ASSERT_TRUE(ProjectToScreen(screen, View(), Projection(), kViewport, {-3, 0, 2}));
    EXPECT_LT(screen.x, 410.0f);
}

TEST(ScreenProjection, PointOnTheCameraPlaneIsRejected) {
    Vec3 screen = {-7, -7, -7};
    EXPECT_FALSE(ProjectToScreen(screen, View(), Projection(), kViewport, {5, -10, 3}));
    EXPECT_TRUE(Near(screen, {-7, -7, -7}));
}

TEST(ScreenProjection, UnprojectReturnsTheProjectedPoint) {
    for (Vec3 p : {Vec3{0, 50, 2}, Vec3{3, 5, -1}, Vec3{-20, 100, 30}, Vec3{1, -9, 2.5f}}) {
        Vec3 screen;
        ASSERT_TRUE(ProjectToScreen(screen, View(), Projection(), kViewport, p)) << p;
        Vec3 world;
        // The depth goes back as the device z it came from: 2 d - 1.
        UnprojectFromScreen(world, View(), Projection(), kViewport, screen.x, screen.y, 2 * screen.z - 1);
        EXPECT_TRUE(Near(world, p, 2e-3f * (1 + Vec3::Distance(p, {0, -10, 2})))) << p;
    }
}

TEST(ScreenProjection, PickingRayThroughTheScreenCenterGoesStraightAhead) {
    Vec3 far;
    ScreenToWorldRay(far, View(), 1024, 768, 512, 384);
    EXPECT_TRUE(Near(far, {0, 11990, 2}, 1e-2f));
    // The horizontal factor grows with sx and carries the point along the view's side row, which
    // points to the viewer's left (-x here), matching ProjectToScreen's 1 - n.x.
    ScreenToWorldRay(far, View(), 1024, 768, 1024, 384);
    EXPECT_NEAR(far.x, -12000 * std::tan(Pi * 0.20277778f) * 0.75f, 1.0f);
    ScreenToWorldRay(far, View(), 1024, 768, 512, 0);
    EXPECT_NEAR(far.z - 2, 12000 * std::tan(0.75f * Pi * 0.16944444f), 1.0f);
}

}  // namespace
