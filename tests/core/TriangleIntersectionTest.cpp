/*
 * Checks lines, rays and segments against one right triangle in the plane z = 0, then the
 * triangle's own normal, weights and projection helpers. Each table row goes through both the form
 * that returns the hit and the form that just answers yes or no, so the two cannot drift apart.
 * Distances are preset to impossible values, which shows whether a call wrote its output.
 */
#include "core/Triangle.h"
#include "core/TriangleTests.h"

#include "tests/core/MathExpect.h"

#include <cmath>

namespace {

// The triangle (0,0,0), (2,0,0), (0,2,0) in the ground plane.
const Vec3 V0 = {0, 0, 0};
const Vec3 V1 = {2, 0, 0};
const Vec3 V2 = {0, 2, 0};

struct RayCase {
    const char* name;
    Ray ray;
    bool line, ray_;
    // Signed distance along the ray's direction; negative when the triangle lies behind the
    // origin, which the line form accepts and the ray form rejects.
    float t;
};

TEST(TriangleTests, LinesAndRaysTable) {
    const RayCase cases[] = {
        {"straight down", {{0.5f, 0.5f, 3}, {0, 0, -1}}, true, true, 3},
        {"from below", {{0.5f, 0.5f, -1}, {0, 0, 1}}, true, true, 1},
        {"pointing away: only the line form", {{0.5f, 0.5f, 3}, {0, 0, 1}}, true, false, -3},
        {"on an edge", {{1, 0, 3}, {0, 0, -1}}, true, true, 3},
        {"on the hypotenuse", {{1, 1, 3}, {0, 0, -1}}, true, true, 3},
        {"on a vertex", {{0, 2, 3}, {0, 0, -1}}, true, true, 3},
        {"just outside the hypotenuse", {{1.01f, 1, 3}, {0, 0, -1}}, false, false, 0},
        {"outside (u < 0)", {{-0.1f, 0.5f, 3}, {0, 0, -1}}, false, false, 0},
        {"parallel above", {{0.5f, 0.5f, 1}, {1, 0, 0}}, false, false, 0},
        {"parallel within the plane", {{-1, 0.5f, 0}, {1, 0, 0}}, false, false, 0},
        {"slanted", {{-1, 0.5f, 1}, {0.70710678f, 0, -0.70710678f}}, true, true, 1.41421356f},
    };
    for (const RayCase& c : cases) {
        Vec3 point;
        float t = -99;
        EXPECT_EQ(IntersectLineTriangle(c.ray, V0, V1, V2, &point), c.line) << c.name;
        EXPECT_EQ(TestLineTriangle(c.ray, V0, V1, V2), c.line) << c.name;
        EXPECT_EQ(TestRayTriangle(c.ray, V0, V1, V2), c.ray_) << c.name;
        if (c.line) {
            EXPECT_NEAR(point.z, 0.0f, 1e-5f) << c.name;
            // Recomputes the hit from the expected distance. The slanted row starts at (-1, 0.5,
            // 1) and after 1.41421356 reaches (0, 0.5, 0), a point on the edge V0-V2.
            EXPECT_TRUE(Near(point, c.ray.origin + c.ray.direction * c.t, 1e-5f)) << c.name;
        }
        EXPECT_EQ(IntersectRayTriangle(c.ray, V0, V1, V2, &point, &t), c.ray_) << c.name;
        if (c.ray_) {
            EXPECT_NEAR(t, c.t, 1e-5f) << c.name;
        }
    }
}

TEST(TriangleTests, BarycentricPair) {
    float u = -1, v = -1, t = -1;
    // The line meets the ground at (0.5, 1). With edges of length 2, u runs along V0-V1 as 0.5 / 2
    // and v along V0-V2 as 1 / 2; t is -4 because the origin is above and the direction points up.
    ASSERT_TRUE(IntersectLineTriangleUV({{0.5f, 1, 4}, {0, 0, 1}}, V0, V1, V2, &u, &v, &t));
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FLOAT_EQ(t, -4.0f);
    EXPECT_FALSE(IntersectLineTriangleUV({{3, 1, 4}, {0, 0, 1}}, V0, V1, V2, &u, &v));
}

TEST(TriangleTests, SegmentsTable) {
    struct Case {
        const char* name;
        Segment segment;
        bool hit;
        // A distance from the start, not a fraction: the first segment is 2 long and hits halfway,
        // at 1.
        float t;
    } const cases[] = {
        {"through", {{0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}}, true, 1},
        {"ending on it", {{0.5f, 0.5f, 1}, {0.5f, 0.5f, 0}}, true, 1},
        {"short of it", {{0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.1f}}, false, 0},
        {"starting beyond it", {{0.5f, 0.5f, -1}, {0.5f, 0.5f, -3}}, false, 0},
    };
    for (const Case& c : cases) {
        Vec3 point;
        float t = -99;
        EXPECT_EQ(IntersectSegmentTriangle(c.segment, V0, V1, V2, &point, &t), c.hit) << c.name;
        EXPECT_EQ(TestSegmentTriangle(c.segment, V0, V1, V2), c.hit) << c.name;
        // A miss must leave t untouched, so the preset -99 is expected back.
        EXPECT_FLOAT_EQ(t, c.hit ? c.t : -99.0f) << c.name;
    }
}

TEST(Triangle, NormalWeightsAndProjection) {
    Triangle triangle = {{V0, V1, V2}, {0, 0, 0}};
    Triangle::ComputeNormal(triangle);
    EXPECT_TRUE(Near(triangle.normal, {0, 0, 1}));
    // The same corners in the opposite order, which has to flip the normal.
    Triangle reversed = {{V0, V2, V1}, {0, 0, 0}};
    Triangle::ComputeNormal(reversed);
    EXPECT_TRUE(Near(reversed.normal, {0, 0, -1}));

    // Distances to the edges, not areas: at a vertex that vertex weighs 1, at the incenter (equally
    // far from all three edges) each weighs a third, and the centroid is not balanced.
    EXPECT_TRUE(Near(Triangle::EdgeDistanceWeights(triangle, V1), {0, 1, 0}));
    // Inradius of a right triangle, (leg + leg - hypotenuse) / 2: (2 + 2 - 2.828) / 2 is about
    // 0.586, so (r, r) is the incenter.
    const float r = 2 - std::sqrt(2.0f);
    EXPECT_TRUE(Near(Triangle::EdgeDistanceWeights(triangle, {r, r, 0}), {1.0f / 3, 1.0f / 3, 1.0f / 3}));
    // The centroid is 0.667 from each leg but 0.471 from the hypotenuse, giving weights of about
    // 0.26, 0.37 and 0.37, well outside the tolerance.
    EXPECT_FALSE(
        Near(Triangle::EdgeDistanceWeights(triangle, {2.0f / 3, 2.0f / 3, 0}), {1.0f / 3, 1.0f / 3, 1.0f / 3}, 1e-2f));
    const Vec3 w = Triangle::EdgeDistanceWeights(triangle, {0.5f, 0.25f, 0});
    EXPECT_NEAR(w.x + w.y + w.z, 1.0f, 1e-6f);

    EXPECT_TRUE(Triangle::ContainsProjection(triangle, {0.5f, 0.5f, 10}));
    EXPECT_TRUE(Triangle::ContainsProjection(triangle, {0.5f, 0.5f, -10}));
    // Height is ignored, but x + y = 3 lies past the hypotenuse at x + y = 2.
    EXPECT_FALSE(Triangle::ContainsProjection(triangle, {1.5f, 1.5f, 0}));
}

}  // namespace
