/*
 * Tests lines, rays and segments against oriented boxes, and boxes against boxes and planes. The
 * line, ray and segment functions all rest on SlabHit, which finds where the line is inside all
 * three pairs of faces; the Intersect functions pass on the point and parameter, the Test
 * functions give only the answer. Two oriented boxes are compared by looking for an axis that
 * separates them.
 */
#include "core/BoxTests.h"

#include "core/RayHit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kLargestFloat = 3.4028235e38f;

// Slab test over the box's three axes; on success t is the entry parameter, or the exit one when
// the entry is not ahead of the origin.
bool SlabHit(const Ray& ray, const OrientedBox& box, Reach reach, float& t) {
    // The interval starts as the whole line, and each axis can only narrow it.
    float tmin = -kLargestFloat;
    float tmax = kLargestFloat;
    const Vec3 toCenter = box.center - ray.origin;
    for (int i = 0; i < 3; ++i) {
        const float e = Vec3::Dot(box.axis[i], ray.direction);
        const float f = Vec3::Dot(box.axis[i], toCenter);
        const float h = box.halfExtent[i];
        // A direction almost parallel to the faces would mean dividing by nearly zero. Such a line
        // never crosses them, so it is enough to check that the origin lies between them.
        if (std::fabs(e) > 1e-5f) {
            // f is the centre's distance along the axis and e the speed along it. With f = 5, h =
            // 1 and e = 1 these are 6 and 4, so they are swapped and the line is inside from 4 to
            // 6.
            float t1 = (f + h) / e;
            float t2 = (f - h) / e;
            if (t1 > t2) {
                std::swap(t1, t2);
            }
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax || (reach == Reach::Ray && tmax < 0.0f)) {
                return false;
            }
        } else if (f < -h || f > h) {
            return false;
        }
    }
    // From inside the box, an interval of -1 to 3 gives 3. For a line with the box behind its
    // origin, -6 to -4 gives -4.
    t = tmin > 0.0f ? tmin : tmax;
    return true;
}

}  // namespace

bool IntersectLineBox(const Ray& ray, const OrientedBox& box, Vec3* point, float* t) {
    float hit;
    return SlabHit(ray, box, Reach::Line, hit) && WriteRayHit(ray, hit, point, t);
}

bool TestLineBox(const Ray& ray, const OrientedBox& box) {
    float hit;
    return SlabHit(ray, box, Reach::Line, hit);
}

bool IntersectRayBox(const Ray& ray, const OrientedBox& box, Vec3* point, float* t) {
    float hit;
    return SlabHit(ray, box, Reach::Ray, hit) && WriteRayHit(ray, hit, point, t);
}

bool TestRayBox(const Ray& ray, const OrientedBox& box) {
    float hit;
    return SlabHit(ray, box, Reach::Ray, hit);
}

bool IntersectSegmentBox(const Segment& segment, const OrientedBox& box, Vec3* point, float* t) {
    return IntersectAlongSegment(
        segment, point, t, [&](const Ray& ray, Vec3* p, float* hitT) { return IntersectRayBox(ray, box, p, hitT); });
}

bool TestSegmentBox(const Segment& segment, const OrientedBox& box) {
    float hit;
    return SlabHit(Ray::FromSegment(segment), box, Reach::Ray, hit) && WithinSegmentLength(segment, hit);
}

// Boxes are apart if their projections on some axis do not meet. The axes tried are the three of
// a, the three of b and the nine cross products between them.
bool TestBoxBox(const OrientedBox& a, const OrientedBox& b) {
    const Vec3 offset = b.center - a.center;
    float t[3];
    float r[3][3];
    float absR[3][3];
    bool nearlyParallel = false;
    for (int i = 0; i < 3; ++i) {
        // The offset and b's axes are expressed in a's frame, so the later tests need only these
        // numbers.
        t[i] = Vec3::Dot(offset, a.axis[i]);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vec3::Dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::fabs(r[i][j]);
            nearlyParallel = nearlyParallel || absR[i][j] > 0.99999f;
        }
    }
    const float* ha = a.halfExtent;
    const float* hb = b.halfExtent;
    for (int i = 0; i < 3; ++i) {
        // Compares the distance of the centres with the sum of both half widths on this axis. For
        // aligned boxes of half extent 1, a distance of 2.5 exceeds 1 + 1 and separates them.
        if (std::fabs(t[i]) > ha[i] + absR[i][0] * hb[0] + absR[i][1] * hb[1] + absR[i][2] * hb[2]) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float projected = std::fabs(Vec3::Dot(offset, b.axis[j]));
        if (projected > absR[0][j] * ha[0] + absR[1][j] * ha[1] + absR[2][j] * ha[2] + hb[j]) {
            return false;
        }
    }
    // The cross product of nearly parallel axes is close to zero, and rounding could then show a
    // separation that is not there. The face axes tested above decide alone.
    if (nearlyParallel) {
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // Projects on the cross product of a's axis i and b's axis j without building that
            // vector.
            const float distance = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            const float reach =
                ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            if (distance > reach) {
                return false;
            }
        }
    }
    return true;
}

bool TestBoxPlane(const OrientedBox& box, const Plane& plane) {
    float reach = 0.0f;
    for (int i = 0; i < 3; ++i) {
        reach += std::fabs(Vec3::Dot(plane.normal, box.axis[i])) * box.halfExtent[i];
    }
    // The normal need not have unit length, since both sides grow with it as long as d is scaled
    // alike.
    return std::fabs(Vec3::Dot(plane.normal, box.center) + plane.d) <= reach;
}

// Reads neither the box's centre nor its axes, so the plane must be given in the box's own frame.
bool TestBoxPlaneLocal(const OrientedBox& box, const Plane& plane) {
    const Vec3 n = plane.normal;
    const float* h = box.halfExtent;
    // The corner lowest along the normal; its negation is the highest. They must not both lie on
    // one side: for n = (0,0,1), h[2] = 1 and d = -0.5 the values are -1.5 and 0.5, so the plane
    // cuts the box.
    const Vec3 nearest = {n.x >= 0.0f ? -h[0] : h[0], n.y >= 0.0f ? -h[1] : h[1], n.z >= 0.0f ? -h[2] : h[2]};
    const Vec3 farthest = -nearest;
    return !(Vec3::Dot(n, nearest) + plane.d > 0.0f) && !(Vec3::Dot(n, farthest) + plane.d < 0.0f);
}

// The comparisons are strict, so boxes that merely touch count as overlapping.
bool TestAabbAabb(const Aabb& a, const Aabb& b) {
    return !(a.min.x > b.max.x || b.min.x > a.max.x || a.min.y > b.max.y || b.min.y > a.max.y || a.min.z > b.max.z ||
             b.min.z > a.max.z);
}
