/*
 * Tests two triangles against each other in two separate ways. The first classifies each triangle
 * against the other's plane, finds the interval that each covers on the planes' common line, and
 * compares the intervals; triangles in one plane go to a flat 2D test instead. The second,
 * IntersectTriangleEdges, runs the edges of each triangle as segments against the other and
 * collects the hits. The first takes normals as arguments, while the second reads those stored in
 * the triangles.
 */
#include "core/TriangleTriangle.h"

#include "core/Plane.h"
#include "core/TriangleTests.h"

#include <cmath>
#include <utility>

namespace {

// Distances below this count as on the plane, so rounding noise does not decide a vertex's side.
constexpr float kOnPlane = 1e-5f;

struct Distances {
    float d[3];
};

// Signed distances of the three points to the plane through origin with the given normal,
// normalised; tiny ones snapped to zero. False when all three lie strictly on one side.
bool ClassifyAgainstPlane(Vec3 normal, Vec3 origin, const Vec3 (&p)[3], Distances& out) {
    const Plane plane = Plane::Normalize({normal, -Vec3::Dot(normal, origin)});
    for (int i = 0; i < 3; ++i) {
        const float d = Vec3::Dot(plane.normal, p[i]) + plane.d;
        out.d[i] = std::fabs(d) < kOnPlane ? 0.0f : d;
    }
    // Both products are positive only if all signs agree. Distances 0.5, 0.2 and 0 give 0.1 and 0,
    // so a triangle that touches the plane is kept.
    return !(out.d[0] * out.d[1] > 0.0f && out.d[0] * out.d[2] > 0.0f);
}

// The interval where a triangle crosses the line of the two planes, as projections on the chosen
// axis, with the 3D points of its ends. False when the triangle lies in the other plane.
struct Crossing {
    float t[2];
    Vec3 point[2];
};

// Finds where the two edges leaving the lone vertex reach distance 0. With dl = 2 and da = -2, ta
// is 0.5, so pl = 0 and pa = 4 give t = 2. ComputeInterval picks lone so that dl and the other
// distance are never both zero nor of one sign, which keeps the divisors nonzero. The two ends
// come out in edge order, not sorted.
Crossing CrossEdges(Vec3 lone, Vec3 a, Vec3 b, float pl, float pa, float pb, float dl, float da, float db) {
    Crossing c;
    const float ta = dl / (dl - da);
    c.t[0] = pl + (pa - pl) * ta;
    c.point[0] = lone + (a - lone) * ta;
    const float tb = dl / (dl - db);
    c.t[1] = pl + (pb - pl) * tb;
    c.point[1] = lone + (b - lone) * tb;
    return c;
}

// Picks as lone the vertex whose two edges meet the other plane: the one apart from a pair on the
// same side, or else the first with a nonzero distance. For {1, -1, 0} no pair shares a side, so
// V0 is lone, and the ends are the middle of V0V1 and the vertex V2 itself.
bool ComputeInterval(const Vec3 (&v)[3], const float (&proj)[3], const Distances& dist, Crossing& out) {
    const float* d = dist.d;
    int lone;
    if (d[0] * d[1] > 0.0f) {
        lone = 2;
    } else if (d[0] * d[2] > 0.0f) {
        lone = 1;
    } else if (d[1] * d[2] > 0.0f || d[0] != 0.0f) {
        lone = 0;
    } else if (d[1] != 0.0f) {
        lone = 1;
    } else if (d[2] != 0.0f) {
        lone = 2;
    } else {
        return false;
    }
    // The remaining two indices in rising order: 1 and 2 for lone 0, 0 and 2 for lone 1, 0 and 1
    // for lone 2.
    const int a = lone == 0 ? 1 : 0;
    const int b = lone == 2 ? 1 : 2;
    out = CrossEdges(v[lone], v[a], v[b], proj[lone], proj[a], proj[b], d[lone], d[a], d[b]);
    return true;
}

// The coplanar case: projected edges against edges, then either triangle's first vertex inside
// the other.
struct Flat {
    float x, y;
};

// The crossing lies at d / f along the v edge and e / f along the u edge; comparing d and e with f
// keeps both in 0 to 1 without dividing. Edge (0, 0)-(2, 0) against (1, -1)-(1, 1) gives f = 4 and
// d = e = 2, a crossing halfway along both. Parallel edges have f = 0 and report no crossing, even
// when they overlap.
bool EdgeCrossesEdge(Flat v0, Flat v1, Flat u0, Flat u1) {
    const float ax = v1.x - v0.x;
    const float ay = v1.y - v0.y;
    const float bx = u0.x - u1.x;
    const float by = u0.y - u1.y;
    const float cx = v0.x - u0.x;
    const float cy = v0.y - u0.y;
    const float f = ay * bx - ax * by;
    const float d = by * cx - bx * cy;
    if ((f > 0.0f && d >= 0.0f && d <= f) || (f < 0.0f && d <= 0.0f && d >= f)) {
        const float e = ax * cy - ay * cx;
        return f > 0.0f ? (e >= 0.0f && e <= f) : (e <= 0.0f && e >= f);
    }
    return false;
}

// The sign tells the side of the line ab on which p lies, and 0 means on it; the size scales with
// the edge's length.
float EdgeSide(Flat p, Flat a, Flat b) {
    const float nx = b.y - a.y;
    const float ny = -(b.x - a.x);
    return nx * p.x + ny * p.y - nx * a.x - ny * a.y;
}

bool PointInTriangle(Flat p, const Flat (&u)[3]) {
    const float d0 = EdgeSide(p, u[0], u[1]);
    const float d1 = EdgeSide(p, u[1], u[2]);
    const float d2 = EdgeSide(p, u[2], u[0]);
    // Equal signs, whichever they are, mean inside, so the winding does not matter; a point on an
    // edge's line gives 0 and is not inside.
    return d0 * d1 > 0.0f && d0 * d2 > 0.0f;
}

bool TestCoplanarTriangles(Vec3 n, const Vec3 (&v)[3], const Vec3 (&u)[3]) {
    // Drops the axis where the normal is largest, so that the flattened triangles keep as much
    // area as possible. For n = (0, 0, 1) x and y remain.
    const float ax = std::fabs(n.x);
    const float ay = std::fabs(n.y);
    const float az = std::fabs(n.z);
    int i0 = 0;
    int i1 = 2;  // drop y
    if (ax > ay && ax > az) {
        i0 = 1;  // drop x
    } else if (ax > ay || az > ay) {
        i1 = 1;  // drop z
    }
    Flat fv[3];
    Flat fu[3];
    for (int i = 0; i < 3; ++i) {
        fv[i] = {v[i].Component(i0), v[i].Component(i1)};
        fu[i] = {u[i].Component(i0), u[i].Component(i1)};
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (EdgeCrossesEdge(fv[i], fv[(i + 1) % 3], fu[j], fu[(j + 1) % 3])) {
                return true;
            }
        }
    }
    // With no edges crossing, either one triangle encloses the other or they are apart, so one
    // vertex of each decides.
    return PointInTriangle(fv[0], fu) || PointInTriangle(fu[0], fv);
}

enum class Outcome { Apart, Coplanar, Crossing };

// The shared body of both tests; the intervals are returned for the segment form.
Outcome Classify(const Vec3 (&v)[3], Vec3 n1, const Vec3 (&u)[3], Vec3 n2, Crossing& cv, Crossing& cu) {
    Distances du;
    Distances dv;
    // du holds the distances of u from the plane of v, and dv the reverse; either triangle wholly
    // on one side ends the test.
    if (!ClassifyAgainstPlane(n1, v[0], u, du) || !ClassifyAgainstPlane(n2, u[0], v, dv)) {
        return Outcome::Apart;
    }
    const Vec3 line = Vec3::Cross(n1.Normalized(), n2.Normalized());
    // Takes the largest component of the line's direction. Positions along the line keep their
    // order when reduced to that coordinate, so it can stand in for a true projection.
    int axis = 0;
    if (std::fabs(line.y) > std::fabs(line.Component(axis))) {
        axis = 1;
    }
    if (std::fabs(line.z) > std::fabs(line.Component(axis))) {
        axis = 2;
    }
    const float pv[3] = {v[0].Component(axis), v[1].Component(axis), v[2].Component(axis)};
    const float pu[3] = {u[0].Component(axis), u[1].Component(axis), u[2].Component(axis)};
    // Each triangle is paired with its own distances to the other's plane; all three being zero
    // means that the triangles share a plane.
    if (!ComputeInterval(v, pv, dv, cv) || !ComputeInterval(u, pu, du, cu)) {
        return Outcome::Coplanar;
    }
    return Outcome::Crossing;
}

}  // namespace

bool TestTriangleTriangle(Vec3 v0, Vec3 v1, Vec3 v2, Vec3 n1, Vec3 u0, Vec3 u1, Vec3 u2, Vec3 n2) {
    Segment unused;
    bool coplanar;
    return IntersectTriangleTriangle(v0, v1, v2, n1, u0, u1, u2, n2, &unused, &coplanar);
}

// coplanar is written on each call, but segment only when the planes cross and the intervals
// overlap, so a true result with coplanar set leaves segment unchanged.
bool IntersectTriangleTriangle(Vec3 v0, Vec3 v1, Vec3 v2, Vec3 n1, Vec3 u0, Vec3 u1, Vec3 u2, Vec3 n2, Segment* segment,
                               bool* coplanar) {
    const Vec3 v[3] = {v0, v1, v2};
    const Vec3 u[3] = {u0, u1, u2};
    Crossing cv;
    Crossing cu;
    *coplanar = false;
    switch (Classify(v, n1, u, n2, cv, cu)) {
    case Outcome::Apart: return false;
    case Outcome::Coplanar: *coplanar = true; return TestCoplanarTriangles(n1, v, u);
    case Outcome::Crossing: break;
    }
    // The comparisons below need rising ends, and each 3D point must move with its t.
    if (cv.t[0] > cv.t[1]) {
        std::swap(cv.t[0], cv.t[1]);
        std::swap(cv.point[0], cv.point[1]);
    }
    if (cu.t[0] > cu.t[1]) {
        std::swap(cu.t[0], cu.t[1]);
        std::swap(cu.point[0], cu.point[1]);
    }
    // Strict comparisons: intervals that share just one value still meet and give a segment of
    // zero length.
    if (cv.t[1] < cu.t[0] || cu.t[1] < cv.t[0]) {
        return false;
    }
    // The overlap runs from the later start to the earlier end; ties take the second triangle's end.
    if (cu.t[0] < cv.t[0]) {
        segment->start = cv.point[0];
        segment->end = cu.t[1] < cv.t[1] ? cu.point[1] : cv.point[1];
    } else {
        // With v covering 1 to 4 and u covering 2 to 6, the segment runs from u's start at 2 to
        // v's end at 4.
        segment->start = cu.point[0];
        segment->end = cu.t[1] > cv.t[1] ? cv.point[1] : cu.point[1];
    }
    return true;
}

// Without points, the first hit is enough. With points, which needs room for two, true takes two
// hits; a single hit returns false although points[0] was written.
bool IntersectTriangleEdges(const Triangle& a, const Triangle& b, Vec3* points) {
    // Stops at the first vertex on the plane: such a triangle may touch and is not ruled out.
    auto allOnOneSide = [](const Triangle& plane, const Triangle& other) {
        int sign[3];
        for (int i = 0; i < 3; ++i) {
            // Relies on the normal stored in the triangle, so it must be up to date.
            const float d = Vec3::Dot(other.vertex[i] - plane.vertex[0], plane.normal);
            if (std::fabs(d) < 1e-5f) {
                return false;
            }
            sign[i] = d > 0.0f ? 1 : -1;
        }
        return sign[0] == sign[1] && sign[1] == sign[2];
    };
    if (allOnOneSide(a, b) || allOnOneSide(b, a)) {
        return false;
    }
    int found = 0;
    // Both directions are needed, since the two hits may come from edges of one triangle or from
    // one edge of each.
    const Triangle* pair[2][2] = {{&a, &b}, {&b, &a}};
    for (const auto& edgesOf : pair) {
        const Triangle& t = *edgesOf[0];
        const Triangle& other = *edgesOf[1];
        const Segment edges[3] = {{t.vertex[0], t.vertex[2]}, {t.vertex[1], t.vertex[0]}, {t.vertex[2], t.vertex[1]}};
        for (const Segment& edge : edges) {
            Vec3 hit;
            if (!IntersectSegmentTriangle(edge, other.vertex[0], other.vertex[1], other.vertex[2], &hit)) {
                continue;
            }
            if (!points) {
                return true;
            }
            points[found++] = hit;
            if (found == 2) {
                return true;
            }
        }
    }
    return false;
}
