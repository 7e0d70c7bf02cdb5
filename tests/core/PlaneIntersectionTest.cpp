/*
 * Runs the plane tests over tables of cases, with the case name in every failure message. The
 * line, ray and segment cases share one horizontal plane, while the last table crosses the faces
 * of a box. The line, ray and segment loops start the output point at (-7, -7, -7), which no
 * expected hit equals, so they can tell a point that was written from one left alone.
 */
#include "core/PlaneTests.h"

#include "tests/core/MathExpect.h"

namespace {

const Plane kFloor = {{0, 0, 1}, -2};  // z = 2, in front above

// The line and ray answers differ when the hit lies behind the origin. From z = 5 going up, the
// plane is met at t = (2 - 5) / 1 = -3, which counts for the line but not for the ray. Where line
// is false, t is only a filler and is not compared.
struct LinePlaneCase {
    const char* name;
    Ray ray;
    bool line;  // IntersectLinePlane
    float t;
    bool ray_;  // IntersectRayPlane
};

TEST(PlaneTests, LinesAndRaysTable) {
    const LinePlaneCase cases[] = {
        {"down onto it", {{0, 0, 5}, {0, 0, -1}}, true, 3, true},
        {"away from it", {{0, 0, 5}, {0, 0, 1}}, true, -3, false},
        {"slanted", {{0, 0, 0}, {0.6f, 0, 0.8f}}, true, 2.5f, true},
        {"starting on it", {{1, 1, 2}, {0, 0, 1}}, true, 0, true},
        {"parallel", {{0, 0, 5}, {1, 0, 0}}, false, 0, false},
        {"within the parallel threshold", {{0, 0, 5}, {1, 0, 1e-5f}}, false, 0, false},
        {"just beyond it", {{0, 0, 5}, {1, 0, -2e-5f}}, true, 150000, true},
    };
    for (const LinePlaneCase& c : cases) {
        float t = 0;
        EXPECT_EQ(IntersectLinePlane(c.ray, kFloor, &t), c.line) << c.name;
        if (c.line) {
            // Floats near 150000 lie 1/64 apart, so for the last case this tolerance accepts
            // nothing but 150000 itself, which is (2 - 5) / -2e-5.
            EXPECT_NEAR(t, c.t, 1e-2f) << c.name;
        }
        EXPECT_EQ(TestLinePlane(c.ray, kFloor), c.line) << c.name;
        Vec3 point = {-7, -7, -7};
        EXPECT_EQ(IntersectRayPlane(c.ray, kFloor, &point), c.ray_) << c.name;
        if (c.ray_) {
            EXPECT_NEAR(point.z, 2.0f, 1e-4f) << c.name;
        } else {
            EXPECT_TRUE(Near(point, {-7, -7, -7})) << c.name;
        }
    }
}

struct SegmentPlaneCase {
    const char* name;
    Segment segment;
    bool result;
    // Where this is false the loop expects the starting point back, so a miss must not touch the
    // caller's value.
    bool written;
    Vec3 point;
};

// Both ends belong to the segment: one that stops or starts exactly at z = 2 is a hit.
TEST(PlaneTests, SegmentTable) {
    const SegmentPlaneCase cases[] = {
        {"crossing", {{1, 0, 0}, {1, 0, 4}}, true, true, {1, 0, 2}},
        {"crossing downwards", {{0, 3, 6}, {0, 3, 0}}, true, true, {0, 3, 2}},
        {"ending on it", {{0, 0, 0}, {0, 0, 2}}, true, true, {0, 0, 2}},
        {"starting on it", {{0, 0, 2}, {0, 0, 5}}, true, true, {0, 0, 2}},
        {"short of it", {{0, 0, 0}, {0, 0, 1}}, false, false, {}},
        {"beyond it", {{0, 0, 3}, {0, 0, 9}}, false, false, {}},
        {"parallel", {{0, 0, 3}, {5, 0, 3}}, false, false, {}},
    };
    for (const SegmentPlaneCase& c : cases) {
        Vec3 point = {-7, -7, -7};
        EXPECT_EQ(IntersectSegmentPlane(c.segment, kFloor, &point), c.result) << c.name;
        EXPECT_TRUE(Near(point, c.written ? c.point : Vec3{-7, -7, -7})) << c.name;
    }
}

struct FacesCase {
    const char* name;
    Segment segment;
    int count;
    // Only the first slot is compared, and only when count is above 0.
    Vec3 first;
    Vec3 firstNormal;
};

TEST(PlaneTests, SegmentBoxFacesTable) {
    const Aabb box = {{0, 0, 0}, {2, 2, 2}};
    const FacesCase cases[] = {
        {"through along x", {{-1, 1, 1}, {3, 1, 1}}, 2, {0, 1, 1}, {-1, 0, 0}},
        {"in from +x", {{3, 1, 1}, {1, 1, 1}}, 1, {2, 1, 1}, {1, 0, 0}},
        {"inside", {{0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f}}, 0, {}, {}},
        {"missing the box", {{-1, 5, 1}, {3, 5, 1}}, 0, {}, {}},
        {"along z only", {{1, 1, -1}, {1, 1, 1}}, 1, {1, 1, 0}, {0, 0, -1}},
        // Through an edge: the two faces meeting there both count, and the count stops at two.
        {"through an edge", {{-1, -1, 1}, {1, 1, 1}}, 2, {0, 0, 1}, {-1, 0, 0}},
    };
    for (const FacesCase& c : cases) {
        Vec3 points[2];
        Plane planes[2];
        EXPECT_EQ(IntersectSegmentBoxFaces(c.segment, box, points, planes), c.count) << c.name;
        if (c.count > 0) {
            EXPECT_TRUE(Near(points[0], c.first)) << c.name;
            EXPECT_TRUE(Near(planes[0].normal, c.firstNormal)) << c.name;
            // The returned plane must contain its own hit point. For (2, 1, 1) with normal (1, 0,
            // 0) that needs d = -2, so a wrong d fails here even if the normal is right.
            EXPECT_NEAR(Vec3::Dot(planes[0].normal, points[0]) + planes[0].d, 0.0f, 1e-6f) << c.name;
        }
        // Both outputs are optional, and leaving them out must not change the count.
        EXPECT_EQ(IntersectSegmentBoxFaces(c.segment, box, nullptr, nullptr), c.count) << c.name;
    }
}

}  // namespace
