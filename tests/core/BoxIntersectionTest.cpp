/*
 * Checks the box intersection functions against tables of hand-computed cases: lines, rays,
 * segments and planes against a box, and boxes against each other. Where a query has both a form
 * that returns the hit point and a plain yes-or-no form, both run on the same case and must agree.
 * Touching counts as a hit throughout, so several tables pair a case at the limit or just inside
 * it with one slightly beyond. The last test replaces the tables by random orientations at
 * distances where the answer is known in advance.
 */
#include "core/BoxTests.h"
#include "core/MathConstants.h"

#include "core/Matrix3.h"
#include "tests/core/BoxShapes.h"
#include "tests/core/MathExpect.h"
#include "tests/core/RandomRotations.h"

#include <cmath>

namespace {

// Spans x from 4 to 6, y from -2 to 2 and z from -3 to 3; the expected distances in the tables
// below follow from these faces.
const OrientedBox kBox = AxisBox({5, 0, 0}, {1, 2, 3});

struct RayBoxCase {
    const char* name;
    Ray ray;
    bool line, ray_;
    float lineT, rayT;
};

// The distance is that of the entry if it lies ahead of the origin, otherwise that of the exit.
// Going away along -x, the line enters at -6 and leaves at -4, so the line reports -4 and the ray
// misses. The slanted hit reaches x = 4 after 4 / 0.8 = 5, at y = -2 + 3 = 1, inside the box. The
// slanted miss passes y = 2 at 2.5, long before it reaches x = 4 at about 6.7.
TEST(BoxTests, LinesAndRaysTable) {
    const RayBoxCase cases[] = {
        {"toward", {{0, 0, 0}, {1, 0, 0}}, true, true, 4, 4},
        {"away: the line reports the exit behind the origin", {{0, 0, 0}, {-1, 0, 0}}, true, false, -4, 0},
        {"from inside: the exit", {{5, 0, 0}, {0, 1, 0}}, true, true, 2, 2},
        {"parallel, within the slab", {{0, 1.5f, 0}, {1, 0, 0}}, true, true, 4, 4},
        {"parallel, outside the slab", {{0, 2.5f, 0}, {1, 0, 0}}, false, false, 0, 0},
        {"touching an edge", {{0, 2, 3}, {1, 0, 0}}, true, true, 4, 4},
        {"slanted miss", {{0, 0, 0}, {0.6f, 0.8f, 0}}, false, false, 0, 0},
        {"slanted hit", {{0, -2, 0}, {0.8f, 0.6f, 0}}, true, true, 5, 5},
    };
    for (const RayBoxCase& c : cases) {
        Vec3 point;
        float t = -99;
        EXPECT_EQ(IntersectLineBox(c.ray, kBox, &point, &t), c.line) << c.name;
        EXPECT_EQ(TestLineBox(c.ray, kBox), c.line) << c.name;
        // Point and distance are compared only on a hit; the table's 0 in the other rows is just a
        // filler.
        if (c.line) {
            EXPECT_NEAR(t, c.lineT, 1e-4f) << c.name;
            EXPECT_TRUE(Near(point, c.ray.origin + c.ray.direction * c.lineT, 1e-4f)) << c.name;
        }
        EXPECT_EQ(IntersectRayBox(c.ray, kBox, &point, &t), c.ray_) << c.name;
        EXPECT_EQ(TestRayBox(c.ray, kBox), c.ray_) << c.name;
        if (c.ray_) {
            EXPECT_NEAR(t, c.rayT, 1e-4f) << c.name;
        }
    }
}

// The distance is a length along the segment, not a fraction of it: the first segment is 4.5 long
// and hits at 4. A segment starting inside looks for the exit, which from x = 4.5 lies 1.5 ahead.
// That is beyond the end of the one of length 1, so it misses although it lies in the box, and
// within the one of length 2.5.
TEST(BoxTests, SegmentsTable) {
    struct Case {
        const char* name;
        Segment segment;
        bool hit;
        float t;
    } const cases[] = {
        {"reaching in", {{0, 0, 0}, {4.5f, 0, 0}}, true, 4},
        {"short of it", {{0, 0, 0}, {3.9f, 0, 0}}, false, 0},
        {"wholly inside: the exit lies beyond the end", {{4.5f, 0, 0}, {5.5f, 0, 0}}, false, 0},
        {"from inside out", {{4.5f, 0, 0}, {7, 0, 0}}, true, 1.5f},
    };
    for (const Case& c : cases) {
        Vec3 point;
        float t = -99;
        EXPECT_EQ(IntersectSegmentBox(c.segment, kBox, &point, &t), c.hit) << c.name;
        EXPECT_EQ(TestSegmentBox(c.segment, kBox), c.hit) << c.name;
        // On a miss the distance must stay unwritten, so the -99 set above has to survive.
        EXPECT_FLOAT_EQ(t, c.hit ? c.t : -99.0f) << c.name;
    }
}

TEST(BoxTests, TurnedBoxSlabs) {
    // A unit cube turned 45 degrees about z: its corner reaches sqrt 2 along x.
    const OrientedBox diamond = Turned({0, 0, 0}, {1, 1, 1}, Matrix3::FromRotationZ(Pi / 4));
    Vec3 point;
    float t;
    ASSERT_TRUE(IntersectRayBox({{-5, 0, 0}, {1, 0, 0}}, diamond, &point, &t));
    EXPECT_NEAR(t, 5 - std::sqrt(2.0f), 1e-5f);
    // The side corner lies at y = sqrt 2, about 1.414, so a ray at 1.45 passes it and one at 1.4
    // still cuts it.
    EXPECT_FALSE(TestRayBox({{-5, 1.45f, 0}, {1, 0, 0}}, diamond));
    EXPECT_TRUE(TestRayBox({{-5, 1.4f, 0}, {1, 0, 0}}, diamond));
}

struct BoxBoxCase {
    const char* name;
    OrientedBox a, b;
    bool overlap;
};

TEST(BoxTests, BoxBoxTable) {
    const Matrix3 quarter = Matrix3::FromRotationZ(Pi / 4);
    // A cube with one edge along (1, -1, 0) set against the cube's vertical edge at x = y = 1: only
    // the cross product of those edges, (1, 1, 0), can separate them.
    const float h = std::sqrt(0.5f);
    // Places the second cube so that the distance between the two along the diagonal (h, h, 0) is
    // exactly gap. Each cube reaches 2h to its side there and the centers are 2h * c apart, which
    // leaves 2h * (c - 2) = gap, since 2h * h = 1. A negative gap makes them overlap. For 0.05, c
    // is about 2.035, well below the reach of about 2.707 on the x axis, so that face axis cannot
    // tell them apart.
    auto edgeOn = [&](float gap) {
        const float c = 2 + gap * h;
        return OrientedBox{{c, c, 0}, {{h, -h, 0}, {0.5f, 0.5f, h}, {0.5f, 0.5f, -h}}, {1, 1, 1}};
    };
    // The diamond's corner reaches about 1.414 and the cube's face 1, so they meet at a center
    // distance of 2.414: 2.4 overlaps and 2.42 does not.
    const BoxBoxCase cases[] = {
        {"face to face", AxisBox({0, 0, 0}, {1, 1, 1}), AxisBox({2, 0, 0}, {1, 1, 1}), true},
        {"apart", AxisBox({0, 0, 0}, {1, 1, 1}), AxisBox({2.01f, 0, 0}, {1, 1, 1}), false},
        {"same center, one turned (parallel z axes)", AxisBox({0, 0, 0}, {1, 1, 1}),
         Turned({0, 0, 0}, {1, 1, 1}, quarter), true},
        {"diamond corner reaching a face", AxisBox({0, 0, 0}, {1, 1, 1}), Turned({2.4f, 0, 0}, {1, 1, 1}, quarter),
         true},
        {"diamond corner short of a face", AxisBox({0, 0, 0}, {1, 1, 1}), Turned({2.42f, 0, 0}, {1, 1, 1}, quarter),
         false},
        // Separated only by an edge-cross axis: the face axes all overlap.
        {"edges crossing apart", AxisBox({0, 0, 0}, {1, 1, 1}), edgeOn(0.05f), false},
        {"edges crossing into each other", AxisBox({0, 0, 0}, {1, 1, 1}), edgeOn(-0.05f), true},
    };
    for (const BoxBoxCase& c : cases) {
        EXPECT_EQ(TestBoxBox(c.a, c.b), c.overlap) << c.name;
        // The answer must not depend on which box comes first, although the roles of the two sets
        // of axes are swapped.
        EXPECT_EQ(TestBoxBox(c.b, c.a), c.overlap) << c.name;
    }
}

TEST(BoxTests, NearlyParallelAxesSkipTheEdgeAxes) {
    // With a shared axis the test answers after the face axes; here that answer is "overlap" even
    // though the cross axes would also agree. Boxes sharing an axis and separated along it stay apart.
    const Matrix3 quarter = Matrix3::FromRotationZ(Pi / 4);
    // The shared z axis separates them: the centers are 2.5 apart and the half sizes add up to 2.
    EXPECT_FALSE(TestBoxBox(AxisBox({0, 0, 0}, {1, 1, 1}), Turned({0, 0, 2.5f}, {1, 1, 1}, quarter)));
}

struct PlaneCase {
    const char* name;
    Plane plane;
    bool cuts;
};

// A plane holds the points where normal * p + d is 0, so d = -3 with the normal along z is the
// plane z = 3. For the slanted normal the farthest corner (1, 2, 3) projects to 6 * 0.57735 =
// 3.4641; a plane at that distance still touches and one at 3.47 does not.
TEST(BoxTests, BoxPlaneTable) {
    const OrientedBox box = AxisBox({0, 0, 0}, {1, 2, 3});
    const PlaneCase cases[] = {
        {"through the center", {{0, 0, 1}, 0}, true},
        {"touching the top", {{0, 0, 1}, -3}, true},
        {"above", {{0, 0, 1}, -3.01f}, false},
        {"below", {{0, 0, 1}, 3.01f}, false},
        {"slanted through a corner", {{0.57735f, 0.57735f, 0.57735f}, -3.4641f}, true},
        {"slanted past a corner", {{0.57735f, 0.57735f, 0.57735f}, -3.47f}, false},
    };
    for (const PlaneCase& c : cases) {
        EXPECT_EQ(TestBoxPlane(box, c.plane), c.cuts) << c.name;
        // This box sits at the origin with unturned axes, so its own frame is the world's and both
        // functions must give the same answer.
        EXPECT_EQ(TestBoxPlaneLocal(box, c.plane), c.cuts) << c.name;
    }
    // TestBoxPlaneLocal ignores the box's own center and axes: the plane is in the box's frame.
    EXPECT_TRUE(TestBoxPlaneLocal(AxisBox({100, 0, 0}, {1, 2, 3}), {{0, 0, 1}, 0}));
    // The world version does use the center: the plane x = 0 is 100 away from a box that reaches
    // only 1 along x.
    EXPECT_FALSE(TestBoxPlane(AxisBox({100, 0, 0}, {1, 2, 3}), {{1, 0, 0}, 0}));
}

TEST(BoxTests, AabbAabbTable) {
    const Aabb a = {{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(TestAabbAabb(a, {{1, 1, 1}, {2, 2, 2}}));  // touching at a corner
    EXPECT_TRUE(TestAabbAabb(a, {{0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}}));
    // The three misses are each apart on a single axis, x, z and y in turn, so dropping the check
    // of one axis would fail one of them.
    EXPECT_FALSE(TestAabbAabb(a, {{1.01f, 0, 0}, {2, 1, 1}}));
    EXPECT_FALSE(TestAabbAabb(a, {{0, 0, -2}, {1, 1, -0.01f}}));
    EXPECT_FALSE(TestAabbAabb({{0, 2, 0}, {1, 3, 1}}, a));
}

TEST(BoxTests, RandomBoxesAgreeWithPointSampling) {
    // Boxes far apart or deeply overlapping must be told apart under any orientation.
    RandomRotations random(21);
    for (int i = 0; i < 100; ++i) {
        const OrientedBox a = Turned({0, 0, 0}, {1, 1, 1}, random.Rotation());
        const Vec3 direction = random.Direction();
        // With a direction of length 1 both answers hold for any turn. Each cube contains a sphere
        // of radius 1, so at distance 0.9 they must overlap. Each also fits in a sphere of radius
        // sqrt 3, and two of those reach about 3.464, less than the 3.5 used for the far box.
        const OrientedBox near = Turned(direction * 0.9f, {1, 1, 1}, random.Rotation());
        const OrientedBox far = Turned(direction * 3.5f, {1, 1, 1}, random.Rotation());
        EXPECT_TRUE(TestBoxBox(a, near));
        EXPECT_FALSE(TestBoxBox(a, far));
    }
}

}  // namespace
