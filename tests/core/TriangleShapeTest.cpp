#include "core/MathConstants.h"
#include "core/TriangleShapeTests.h"

#include "core/Matrix3.h"
#include "tests/core/BoxShapes.h"
#include "tests/core/MathExpect.h"

#include <cmath>

namespace {

const Vec3 V0 = {0, 0, 0};
const Vec3 V1 = {4, 0, 0};
const Vec3 V2 = {0, 4, 0};
const Vec3 Up = {0, 0, 1};

struct PlaneCase {
    const char* name;
    Plane plane;
    bool cuts;
    bool allInFront;
};

TEST(TriangleShapes, TrianglePlaneTable) {
    const PlaneCase cases[] = {
        {"cutting", {{1, 0, 0}, -1}, true, false},
        {"all in front", {{1, 0, 0}, 1}, false, true},
        {"all behind", {{1, 0, 0}, -5}, false, false},
        // A vertex on the plane counts as behind: the plane "cuts" the triangle.
        {"one vertex on it, two in front", {{0, 1, 0}, 0}, true, false},
        {"lying in it", {{0, 0, 1}, 0}, false, false},
    };
    for (const PlaneCase& c : cases) {
        bool allInFront = !c.allInFront;
        EXPECT_EQ(TestTrianglePlane(V0, V1, V2, c.plane, &allInFront), c.cuts) << c.name;
        if (!c.cuts) {
            EXPECT_EQ(allInFront, c.allInFront) << c.name;
        }
        EXPECT_EQ(TestTrianglePlane(V0, V1, V2, c.plane), c.cuts) << c.name;
    }
}

struct CircleCase {
    const char* name;
    Vec3 center;
    float radius;
    bool overlap;
};

TEST(TriangleShapes, CircleTriangleTable) {
    const CircleCase cases[] = {
        {"inside", {1, 1, 0}, 0.1f, true},
        {"touching the x edge", {2, -1, 0}, 1, true},
        {"short of the x edge", {2, -1, 0}, 0.99f, false},
        {"beyond the hypotenuse", {3, 3, 0}, 1.4f, false},
        {"reaching over the hypotenuse", {3, 3, 0}, 1.5f, true},
        {"beyond a vertex", {5, -1, 0}, 1.4f, false},
        {"covering the triangle", {1, 1, 0}, 10, true},
        // A center on a vertex gives one zero axis, which must not hide the overlap.
        {"centered on a vertex", {4, 0, 0}, 0.5f, true},
    };
    for (const CircleCase& c : cases) {
        EXPECT_EQ(TestCircleTriangle(c.center, c.radius, V0, V1, V2), c.overlap) << c.name;
    }
}

TEST(TriangleShapes, CircleBesideAnEdgeOfATiltedTriangle) {
    // The plane of this triangle holds (0,1,1) and (1,0,0); no edge is perpendicular to another,
    // so only the edges' in-plane normals separate a circle lying just beside one of them.
    const Vec3 t0 = {0, 0, 0}, t1 = {4, 0, 0}, t2 = {2, 2, 2};
    const CircleCase cases[] = {
        {"1.2247 beside edge V2-V0, radius 1.125", {0, 1.5f, 1.5f}, 1.125f, false},
        {"1.2247 beside edge V2-V0, radius 1.25", {0, 1.5f, 1.5f}, 1.25f, true},
        {"1.4142 beside edge V0-V1, radius 1.4", {2, -1, -1}, 1.4f, false},
        {"1.4142 beside edge V0-V1, radius 1.5", {2, -1, -1}, 1.5f, true},
        {"inside", {2, 0.6f, 0.6f}, 0.1f, true},
    };
    for (const CircleCase& c : cases) {
        EXPECT_EQ(TestCircleTriangle(c.center, c.radius, t0, t1, t2), c.overlap) << c.name;
    }
}

TEST(TriangleShapes, SphereTriangle) {
    float depth = -99;
    EXPECT_TRUE(IntersectSphereTriangle({{1, 1, 0.5f}, 1}, V0, V1, V2, Up, &depth));
    EXPECT_FLOAT_EQ(depth, 0.5f);
    depth = -99;
    EXPECT_FALSE(IntersectSphereTriangle({{1, 1, 1.5f}, 1}, V0, V1, V2, Up, &depth));
    EXPECT_FLOAT_EQ(depth, -99.0f);
    // Reaching the plane but beside the triangle: false, with the depth already written.
    EXPECT_FALSE(IntersectSphereTriangle({{6, 6, 0.5f}, 1}, V0, V1, V2, Up, &depth));
    EXPECT_FLOAT_EQ(depth, 0.5f);
    EXPECT_TRUE(IntersectSphereTriangle({{1, 1, -0.5f}, 1}, V0, V1, V2, {0, 0, 3}));
}

struct BoxCase {
    const char* name;
    OrientedBox box;
    bool overlap;
    float depth;
};

TEST(TriangleShapes, BoxTriangleTable) {
    const Matrix3 quarter = Matrix3::FromRotationZ(Pi / 4);
    const BoxCase cases[] = {
        {"sunk halfway", AxisBox({1, 1, 0.5f}, {0.5f, 0.5f, 1}), true, 0.5f},
        {"resting on it", AxisBox({1, 1, 1}, {0.5f, 0.5f, 1}), true, 0},
        {"above it", AxisBox({1, 1, 1.1f}, {0.5f, 0.5f, 1}), false, 0},
        {"beside the x edge", AxisBox({2, -0.6f, 0}, {0.5f, 0.5f, 1}), false, 0},
        // Within the triangle's bounds and across its plane: only the axis z x hypotenuse separates.
        {"beyond the hypotenuse", AxisBox({3.5f, 3.5f, 0}, {0.4f, 0.4f, 1}), false, 0},
        {"turned, beyond the hypotenuse", Turned({2.5f, 2.5f, 0}, {0.5f, 1.5f, 1}, quarter), false, 0},
        {"turned, over the hypotenuse", Turned({2.2f, 2.2f, 0}, {0.5f, 1.5f, 1}, quarter), true, 1},
    };
    for (const BoxCase& c : cases) {
        float depth = -99;
        EXPECT_EQ(TestBoxTriangle(c.box, V0, V1, V2, Up, &depth), c.overlap) << c.name;
        if (c.overlap) {
            EXPECT_NEAR(depth, c.depth, 1e-5f) << c.name;
        } else {
            EXPECT_FLOAT_EQ(depth, -99.0f) << c.name;
        }
    }
}

struct RectCase {
    const char* name;
    Vec3 min, max;
    bool overlap;
};

TEST(TriangleShapes, RectTriangle2DTable) {
    const RectCase cases[] = {
        {"inside", {0.5f, 0.5f, 0}, {1, 1, 0}, true},
        {"containing it", {-1, -1, 0}, {9, 9, 0}, true},
        {"left of it", {-2, 0, 0}, {-0.1f, 1, 0}, false},
        {"touching at x = 0", {-2, 0, 0}, {0, 1, 0}, true},
        {"above it", {0, 4.1f, 0}, {1, 5, 0}, false},
        // Wholly beyond the hypotenuse (x + y > 4), but only the edge directions are tried, not
        // their perpendiculars: reported as overlapping.
        {"just beyond the hypotenuse", {2.2f, 2.2f, 0}, {3, 3, 0}, true},
        {"beyond the x range", {4.5f, 0, 0}, {5, 1, 0}, false},
        // z plays no part.
        {"at another height", {0.5f, 0.5f, 50}, {1, 1, 60}, true},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(TestRectTriangle2D(c.min, c.max, V0, V1, V2), c.overlap) << c.name;
    }
    // Degenerate: all vertices at one point; only the x and y axes decide.
    const Vec3 p = {2, 2, 0};
    EXPECT_TRUE(TestRectTriangle2D({1, 1, 0}, {3, 3, 0}, p, p, p));
    EXPECT_FALSE(TestRectTriangle2D({3, 1, 0}, {4, 3, 0}, p, p, p));
}

}  // namespace
