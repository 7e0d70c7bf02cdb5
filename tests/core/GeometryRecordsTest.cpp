/*
 * Checks the small geometry types on values that can be worked out by hand: building rays, planes
 * and boxes, containment in segment bounds and on rays, distances to planes and lines, and the
 * face of an oriented box nearest to a point. The tables put values on and just past the limits,
 * so that boundary and tie rules are pinned as well as the ordinary results.
 */
#include "core/Aabb.h"
#include "core/OrientedBox.h"
#include "core/Plane.h"
#include "core/Ray.h"
#include "core/Segment.h"

#include "tests/core/BoxShapes.h"
#include "tests/core/MathExpect.h"

#include <cmath>

namespace {

TEST(GeometryRecords, Constructors) {
    const Ray ray = Ray::FromSegment({{1, 1, 1}, {1, 1, 5}});
    EXPECT_TRUE(Near(ray.origin, {1, 1, 1}));
    EXPECT_TRUE(Near(ray.direction, {0, 0, 1}));
    // The normal has length 5, and d must be divided along with it: 10 / 5 = 2.
    const Plane plane = Plane::Normalize({{0, 3, 4}, 10});
    EXPECT_TRUE(Near(plane.normal, {0, 0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(plane.d, 2.0f);
    const Aabb box = Aabb::FromTriangle({1, -2, 3}, {-1, 5, 0}, {2, 0, -4});
    EXPECT_TRUE(Near(box.min, {-1, -2, -4}));
    EXPECT_TRUE(Near(box.max, {2, 5, 3}));
}

struct BoundsCase {
    Vec3 p;
    bool inside;
};

TEST(GeometryRecords, SegmentBoundsContain) {
    // The bounds must sort the ends on each axis, here x from 2 down to -2. Points on the corners
    // count as inside.
    const Segment s = {{2, -1, 0}, {-2, 1, 4}};  // end below start on x
    const BoundsCase cases[] = {
        {{0, 0, 2}, true}, {{2, 1, 4}, true}, {{-2, -1, 0}, true}, {{2.01f, 0, 2}, false}, {{0, 0, -0.01f}, false},
    };
    for (const BoundsCase& c : cases) {
        EXPECT_EQ(Segment::BoundsContain(s, c.p), c.inside) << c.p;
    }
}

struct ContainsCase {
    Vec3 p;
    bool contains;
    float t;
};

TEST(GeometryRecords, RayContainsPoint) {
    const Ray ray = {{1, 1, 1}, {1, 2, 3}};
    const ContainsCase cases[] = {
        {{2, 3, 4}, true, 1.0f},    {{1.5f, 2, 2.5f}, true, 0.5f}, {{0, -1, -2}, false, 0},  // behind the origin
        {{1, 1, 1}, false, 0},       // the origin itself (t below 1e-5)
        {{2, 3, 4.001f}, false, 0},  // off the ray
    };
    for (const ContainsCase& c : cases) {
        // The odd start value shows that t is written only when the point is on the ray.
        float t = -99;
        EXPECT_EQ(Ray::ContainsPoint(ray, c.p, &t), c.contains) << c.p;
        EXPECT_FLOAT_EQ(t, c.contains ? c.t : -99.0f) << c.p;
    }
    // The t output may be left out; this point is the origin plus twice the direction.
    EXPECT_TRUE(Ray::ContainsPoint(ray, {3, 5, 7}));
}

TEST(GeometryRecords, Distances) {
    const Plane plane = {{0, 0, 2}, -4};  // z = 2, normal not unit
    const bool unit = true;
    const bool notUnit = false;
    // 2 * 5 - 4 = 6, divided by the normal's length 2, gives 3. With the unit flag set the
    // division is skipped and 6 comes back. The zero normal further down must give 0, not a
    // division by zero.
    EXPECT_FLOAT_EQ(DistancePointPlane({5, 5, 5}, plane), 3.0f);
    EXPECT_FLOAT_EQ(DistancePointPlane({5, 5, -1}, plane, &notUnit), 3.0f);
    EXPECT_FLOAT_EQ(DistancePointPlane({5, 5, 5}, plane, &unit), 6.0f);  // taken at its word
    EXPECT_FLOAT_EQ(DistancePointPlane({5, 5, 5}, {{0, 0, 0}, 7}), 0.0f);
    EXPECT_FLOAT_EQ(DistancePointLine({3, 4, 10}, {{0, 0, 0}, {0, 0, 1}}), 5.0f);
    EXPECT_FLOAT_EQ(DistancePointLine({3, 4, 10}, {{0, 0, 0}, {0, 0, 7}}), 5.0f);
}

struct FaceCase {
    const char* name;
    Vec3 p;
    Vec3 normal;
};

TEST(GeometryRecords, NearestFaceNormal) {
    // The offset from the centre along each axis is divided by that axis's half size, and the
    // largest ratio picks the face. For the diagonal case the offset (-1, 2, 4) gives 2/2, 1/1 and
    // 4/4, so a later axis wins a tie.
    const OrientedBox box = {{1, 1, 1}, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {2, 1, 4}};
    const FaceCase cases[] = {
        {"along axis 0", {1, 3, 1}, {0, 1, 0}},
        {"against axis 0", {1, -0.5f, 1}, {0, -1, 0}},
        {"along axis 1 (world -x)", {0.2f, 1, 1}, {-1, 0, 0}},
        {"axis 2", {1, 1, -6}, {0, 0, -1}},
        {"diagonal: all ratios equal, the third axis wins", {0, 3, 5}, {0, 0, 1}},
        {"tie of axes 0 and 1 goes to 1", {0, 3, 1}, {-1, 0, 0}},
    };
    for (const FaceCase& c : cases) {
        EXPECT_TRUE(Near(OrientedBox::NearestFaceNormal(box, c.p), c.normal)) << c.name;
    }
    EXPECT_TRUE(Near(OrientedBox::NearestFaceNormal(AxisBox({0, 0, 0}, {1, 1, 1}), {0.5f, -0.9f, 0}), {0, -1, 0}));
}

}  // namespace
