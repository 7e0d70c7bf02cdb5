/*
 * Checks spheres against lines, rays, segments, other spheres, planes and a turned box. Where a
 * yes-or-no test exists beside a function that returns hit data, the loops run both on the same
 * case and expect the same answer. The box is covered twice: one table looks only at whether it
 * overlaps, the other at the contact data.
 */
#include "core/SphereTests.h"

#include "tests/core/MathExpect.h"

#include <cmath>

namespace {

const Sphere kUnitAtFive = {{5, 0, 0}, 1};

// A line meets the sphere at two distances, and the origin decides which is reported. From outside
// it is the smaller, even when negative: from x = 0 going along -x the two are -6 and -4, and -6
// is given. From inside or on the surface it is the larger. The ray accepts the same hit only if
// it is not behind the origin.
struct RaySphereCase {
    const char* name;
    Ray ray;
    bool line, ray_;
    float lineT, rayT;
};

TEST(SphereTests, LinesAndRaysTable) {
    const RaySphereCase cases[] = {
        {"from outside, toward", {{0, 0, 0}, {1, 0, 0}}, true, true, 4, 4},
        {"from outside, away: the line still reports the entry behind", {{0, 0, 0}, {-1, 0, 0}}, true, false, -6, 0},
        {"from inside: the exit", {{5, 0, 0}, {0, 1, 0}}, true, true, 1, 1},
        {"on the surface pointing away: the origin itself", {{6, 0, 0}, {1, 0, 0}}, true, true, 0, 0},
        {"grazing", {{0, 1, 0}, {1, 0, 0}}, true, true, 5, 5},
        {"missing", {{0, 1.01f, 0}, {1, 0, 0}}, false, false, 0, 0},
    };
    for (const RaySphereCase& c : cases) {
        Vec3 point;
        float t = -99;
        EXPECT_EQ(IntersectLineSphere(c.ray, kUnitAtFive, &point, &t), c.line) << c.name;
        EXPECT_EQ(TestLineSphere(c.ray, kUnitAtFive), c.line) << c.name;
        // After a miss neither t nor the point is compared.
        if (c.line) {
            EXPECT_NEAR(t, c.lineT, 1e-3f) << c.name;
            EXPECT_TRUE(Near(point, c.ray.origin + c.ray.direction * c.lineT, 1e-3f)) << c.name;
        }
        EXPECT_EQ(IntersectRaySphere(c.ray, kUnitAtFive, &point, &t), c.ray_) << c.name;
        EXPECT_EQ(TestRaySphere(c.ray, kUnitAtFive), c.ray_) << c.name;
        if (c.ray_) {
            EXPECT_NEAR(t, c.rayT, 1e-3f) << c.name;
        }
    }
}

struct SegmentSphereCase {
    const char* name;
    Segment segment;
    bool hit;
    // A distance, not a fraction of the segment: going from x = 10 to x = 0 the surface at x = 6
    // is met at 4.
    float t;
};

TEST(SphereTests, SegmentsTable) {
    const SegmentSphereCase cases[] = {
        {"reaching in", {{0, 0, 0}, {4.5f, 0, 0}}, true, 4},
        {"ending on the surface", {{0, 0, 0}, {4, 0, 0}}, true, 4},
        {"short of it", {{0, 0, 0}, {3.9f, 0, 0}}, false, 0},
        {"wholly inside: the exit is beyond the end", {{4.8f, 0, 0}, {5.2f, 0, 0}}, false, 0},
        {"through", {{10, 0, 0}, {0, 0, 0}}, true, 4},
    };
    for (const SegmentSphereCase& c : cases) {
        Vec3 point;
        float t = -99;
        EXPECT_EQ(IntersectSegmentSphere(c.segment, kUnitAtFive, &point, &t), c.hit) << c.name;
        EXPECT_EQ(TestSegmentSphere(c.segment, kUnitAtFive), c.hit) << c.name;
        // A miss must leave t at its starting value, unlike the point checked after the loop.
        EXPECT_FLOAT_EQ(t, c.hit ? c.t : -99.0f) << c.name;
    }
    // A hit beyond the end overwrites the point even though the result is false.
    Vec3 point = {-7, -7, -7};
    EXPECT_FALSE(IntersectSegmentSphere({{0, 0, 0}, {3, 0, 0}}, kUnitAtFive, &point));
    EXPECT_TRUE(Near(point, {4, 0, 0}));
}

TEST(SphereTests, SphereSphereAndPlane) {
    EXPECT_TRUE(TestSphereSphere({{0, 0, 0}, 1}, {{3, 0, 0}, 2}));  // touching
    EXPECT_FALSE(TestSphereSphere({{0, 0, 0}, 1}, {{3.01f, 0, 0}, 2}));
    // Spheres are solid here, so one wholly inside the other counts as touching it.
    EXPECT_TRUE(TestSphereSphere({{0, 0, 0}, 5}, {{1, 0, 0}, 1}));

    const Plane floor = {{0, 0, 1}, 0};
    Vec3 center;
    float radius = 0;
    float depth = 0;
    // The centre is 3 above the plane, so the cut is a circle of radius sqrt(25 - 9) = 4, and the
    // sphere reaches 5 - 3 = 2 past the plane.
    ASSERT_TRUE(IntersectSpherePlane({{1, 2, 3}, 5}, floor, &center, &radius, &depth));
    EXPECT_TRUE(Near(center, {1, 2, 0}));
    EXPECT_FLOAT_EQ(radius, 4.0f);
    EXPECT_FLOAT_EQ(depth, 2.0f);
    // A centre below the plane cuts it just the same; the depth output may be left out.
    ASSERT_TRUE(IntersectSpherePlane({{1, 2, -3}, 5}, floor, &center, &radius));
    EXPECT_TRUE(Near(center, {1, 2, 0}));
    EXPECT_FALSE(IntersectSpherePlane({{1, 2, 6}, 5}, floor, &center, &radius, &depth));
    ASSERT_TRUE(IntersectSpherePlane({{0, 0, 5}, 5}, floor, &center, &radius, &depth));  // touching
    EXPECT_FLOAT_EQ(radius, 0.0f);
}

struct SphereBoxCase {
    const char* name;
    Vec3 center;
    float radius;
    bool overlap;
};

// A box of half extents 2, 1, 1 turned a quarter about z: its first axis is world y.
const OrientedBox kTurnedBox = {{10, 0, 0}, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {2, 1, 1}};

// In world terms the box spans x 9 to 11, y -2 to 2 and z -1 to 1. A centre 0.3 out on two axes is
// sqrt(0.18), about 0.424, from the edge, which falls between the radii 0.42 and 0.43. With three
// axes out it is sqrt(0.27), about 0.52, from the corner.
TEST(SphereTests, SphereBoxTable) {
    const SphereBoxCase cases[] = {
        {"center inside", {10, 1.5f, 0}, 0.1f, true},
        {"beside a face", {10, 2.5f, 0}, 0.5f, true},  // touching the +y face
        {"short of a face", {10, 2.5f, 0}, 0.49f, false},
        {"the box is long in world y", {11.5f, 0, 0}, 0.49f, false},
        {"near an edge", {11.3f, 2.3f, 0}, 0.43f, true},
        {"off an edge", {11.3f, 2.3f, 0}, 0.42f, false},
        {"off a corner", {11.3f, 2.3f, 1.3f}, 0.51f, false},
        {"at a corner", {11.3f, 2.3f, 1.3f}, 0.53f, true},
    };
    for (const SphereBoxCase& c : cases) {
        EXPECT_EQ(TestSphereBox(kTurnedBox, {c.center, c.radius}), c.overlap) << c.name;
        Vec3 normal;
        // Only the returned answer is compared here; the contact values have their own table
        // below.
        float length, depth;
        EXPECT_EQ(ContactSphereBox(kTurnedBox, {c.center, c.radius}, &normal, &length, &depth), c.overlap) << c.name;
    }
}

struct ContactCase {
    const char* name;
    Vec3 center;
    Vec3 normal;
    float length, depth;
};

// In these rows the length follows the number of axes the centre is out on: with one it is the
// half extent 2 of the long axis, with two or three it is the length of the summed unit axes,
// sqrt(2) or sqrt(3), before the normal is scaled to 1.
TEST(SphereTests, ContactSphereBoxData) {
    const float r = 1.0f;
    const float s = std::sqrt(0.5f);
    const ContactCase cases[] = {
        // Inside: the axis with the smallest excess (the deepest one, not the nearest face).
        {"inside", {10.5f, 1, 0.5f}, {0, 1, 0}, 2, r - 1},
        {"one axis out", {10, -2.5f, 0}, {0, -1, 0}, 2, r - 2.5f},
        // Out along axis 0 (world +y) and against axis 1 (world -x): the signed axes add up.
        {"two axes out", {11.5f, 2.5f, 0}, {s, s, 0}, std::sqrt(2.0f), std::sqrt(r - 0.5f) - std::sqrt(2.0f)},
        {"three axes out",
         {11.5f, 2.5f, 1.5f},
         {0.57735f, 0.57735f, 0.57735f},
         std::sqrt(3.0f),
         std::sqrt(r - 0.75f) - std::sqrt(3.0f)},
    };
    for (const ContactCase& c : cases) {
        Vec3 normal;
        float length = 0, depth = 0;
        EXPECT_TRUE(ContactSphereBox(kTurnedBox, {c.center, r}, &normal, &length, &depth)) << c.name;
        EXPECT_TRUE(Near(normal, c.normal)) << c.name;
        EXPECT_FLOAT_EQ(length, c.length) << c.name;
        EXPECT_NEAR(depth, c.depth, 1e-5f) << c.name;
    }
}

}  // namespace
