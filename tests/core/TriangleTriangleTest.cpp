/*
 * Checks triangle against triangle in three ways: a yes-or-no test, a form that also returns the
 * shared segment and a coplanar flag, and one that looks for edges piercing the other triangle.
 * The first two take corners and a unit normal separately, which NormalOf derives from the
 * corners; the edge form takes Triangle objects carrying their own normal. Most cases are set
 * against the same ground triangle, in z = 0 with its hypotenuse on x + y = 4.
 */
#include "core/TriangleTriangle.h"

#include "tests/core/MathExpect.h"

#include <algorithm>

namespace {

struct Tri {
    Vec3 a, b, c;
};

// The corner order decides the sign: kGround runs counterclockwise seen from above, so its normal
// is +z.
Vec3 NormalOf(const Tri& t) { return Vec3::Cross(t.b - t.a, t.c - t.a).Normalized(); }

const Tri kGround = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};

struct PairCase {
    const char* name;
    Tri other;
    bool hit;
    bool coplanar;
};

TEST(TriangleTriangle, Table) {
    // In the first row the upright triangle cuts z = 0 along x = 1 from y = -3 to 1, and the
    // ground covers y = 0 to 3 there, so they share y = 0 to 1. The row crossing outside cuts it
    // from (5.5, 5) to (5, 5.5), far past the hypotenuse.
    const PairCase cases[] = {
        {"piercing upright", {{1, 1, -1}, {1, 1, 1}, {1, -3, 0}}, true, false},
        {"upright beside it", {{5, 1, -1}, {5, 1, 1}, {5, 3, 0}}, false, false},
        {"wholly above", {{0, 0, 1}, {4, 0, 2}, {0, 4, 3}}, false, false},
        {"touching with a vertex", {{1, 1, 0}, {1, 1, 2}, {2, 1, 2}}, true, false},
        {"crossing the plane outside", {{5, 5, -1}, {6, 5, 1}, {5, 6, 1}}, false, false},
        {"coplanar overlapping", {{1, 1, 0}, {6, 1, 0}, {1, 6, 0}}, true, true},
        {"coplanar inside", {{0.5f, 0.5f, 0}, {1, 0.5f, 0}, {0.5f, 1, 0}}, true, true},
        {"coplanar containing", {{-1, -1, 0}, {9, -1, 0}, {-1, 9, 0}}, true, true},
        {"coplanar apart", {{5, 5, 0}, {9, 5, 0}, {5, 9, 0}}, false, true},
        // Within 1e-5 of the plane counts as in it.
        {"nearly coplanar", {{1, 1, 5e-6f}, {6, 1, 0}, {1, 6, 0}}, true, true},
    };
    for (const PairCase& c : cases) {
        const Vec3 n1 = NormalOf(kGround);
        const Vec3 n2 = NormalOf(c.other);
        EXPECT_EQ(TestTriangleTriangle(kGround.a, kGround.b, kGround.c, n1, c.other.a, c.other.b, c.other.c, n2), c.hit)
            << c.name;
        // The same pair with the arguments swapped; the answer must not depend on which triangle
        // comes first.
        EXPECT_EQ(TestTriangleTriangle(c.other.a, c.other.b, c.other.c, n2, kGround.a, kGround.b, kGround.c, n1), c.hit)
            << c.name;
        Segment segment = {{-7, -7, -7}, {-7, -7, -7}};
        // Starts as the opposite of the expected value, so the check below fails if the call
        // leaves the flag alone.
        bool coplanar = !c.coplanar;
        EXPECT_EQ(IntersectTriangleTriangle(kGround.a, kGround.b, kGround.c, n1, c.other.a, c.other.b, c.other.c, n2,
                                            &segment, &coplanar),
                  c.hit)
            << c.name;
        // The flag is compared for hits alone, so a row without a hit does not pin its value.
        if (c.hit) {
            EXPECT_EQ(coplanar, c.coplanar) << c.name;
        }
    }
}

TEST(TriangleTriangle, SegmentIsTheOverlapOfTheTwoIntervals) {
    const Vec3 n1 = NormalOf(kGround);
    // An upright triangle crossing the ground along y = 1 from x = -2 to x = 6: the overlap is the
    // ground triangle's part of that line, x from 0 to 3.
    const Tri upright = {{-2, 1, -1}, {6, 1, -1}, {2, 1, 3}};
    Segment segment;
    bool coplanar = true;
    // The sides rise from z = -1 to 3, so a quarter of the way up, at z = 0, they stand at x = -1
    // and x = 5. Both ends of the overlap therefore come from the ground triangle.
    ASSERT_TRUE(IntersectTriangleTriangle(kGround.a, kGround.b, kGround.c, n1, upright.a, upright.b, upright.c,
                                          NormalOf(upright), &segment, &coplanar));
    EXPECT_FALSE(coplanar);
    // Which end comes first is left open, so the ends are put in order of x before comparing.
    const bool forward = segment.start.x < segment.end.x;
    EXPECT_TRUE(Near(forward ? segment.start : segment.end, {0, 1, 0}, 1e-5f));
    EXPECT_TRUE(Near(forward ? segment.end : segment.start, {3, 1, 0}, 1e-5f));

    // A narrower upright triangle: its own interval, x from 0.5 to 2.5 at the ground, is the overlap.
    const Tri narrow = {{0, 1, -1}, {3, 1, -1}, {1.5f, 1, 2}};
    // Here z = 0 is a third of the way up, which moves each side in by 0.5 from x = 0 and x = 3.
    ASSERT_TRUE(IntersectTriangleTriangle(kGround.a, kGround.b, kGround.c, n1, narrow.a, narrow.b, narrow.c,
                                          NormalOf(narrow), &segment, &coplanar));
    EXPECT_NEAR(std::min(segment.start.x, segment.end.x), 0.5f, 1e-5f);
    EXPECT_NEAR(std::max(segment.start.x, segment.end.x), 2.5f, 1e-5f);
}

TEST(TriangleTriangle, ByEdges) {
    Triangle ground = {{kGround.a, kGround.b, kGround.c}, {0, 0, 1}};
    // An upright triangle whose edges pierce the ground: two crossings, both found.
    Triangle upright = {{{1, 1, -1}, {2, 1, 1}, {1, 1, 2}}, {0, 0, 0}};
    Triangle::ComputeNormal(upright);
    Vec3 points[2];
    // The edges cross z = 0 at (1.5, 1) and (1, 1), both within the ground triangle.
    ASSERT_TRUE(IntersectTriangleEdges(upright, ground, points));
    EXPECT_NEAR(points[0].z, 0.0f, 1e-5f);
    EXPECT_NEAR(points[1].z, 0.0f, 1e-5f);
    // No edge of the ground triangle pierces the upright one, so this holds only if the second
    // triangle's edges are tried as well. The points argument may be left out.
    EXPECT_TRUE(IntersectTriangleEdges(ground, upright));

    Triangle above = {{{0, 0, 1}, {4, 0, 1}, {0, 4, 1}}, {0, 0, 1}};
    EXPECT_FALSE(IntersectTriangleEdges(ground, above));
    // Wholly on one side of the other's plane.
    Triangle aside = {{{6, 1, -1}, {7, 1, 1}, {6, 1, 2}}, {0, 0, 0}};
    Triangle::ComputeNormal(aside);
    // At z = 0 this triangle spans x = 6 to 6.5 on the line y = 1, where the ground ends at x = 3.
    EXPECT_FALSE(IntersectTriangleEdges(ground, aside));
}

}  // namespace
