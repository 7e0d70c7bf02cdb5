/*
 * Walks the triangles of an indexed mesh and stops at the first one that a line, ray or segment
 * hits. FirstOf owns the loop and the reported triangle number, while each public function
 * supplies a test that optionally drops back faces and then calls the single-triangle test.
 * Segment functions share a SegmentWalk, built before the loop, so the ray is set up just once.
 */
#include "core/TriangleListTests.h"

#include "core/RayHit.h"
#include "core/TriangleTests.h"

namespace {

// For a normal (0, 0, 1), direction (0, 0, -2) gives -2 and is kept, while an edge-on direction
// gives 0 and is skipped. The normals are read only when skipBackFaces is set.
bool SeenFromBehind(const IndexedTriangles& mesh, int k, Vec3 direction, bool skipBackFaces) {
    return skipBackFaces && Vec3::Dot(mesh.normals[k], direction) > -1e-5f;
}

// Calls test(k) for each triangle number the walk visits; stops at the first that passes and writes
// its number when asked.
template <typename Test>
bool FirstOf(const std::vector<int32_t>* list, const IndexedTriangles& mesh, int* triangle, Test test) {
    // A null list means the whole mesh; an empty list visits nothing and returns false.
    const int count = list ? static_cast<int>(list->size()) : mesh.TriangleCount();
    for (int n = 0; n < count; ++n) {
        // List entries are index offsets, so 12 names triangle 4; the division also maps 13 and 14
        // to that triangle.
        const int k = list ? (*list)[n] / 3 : n;
        if (test(k)) {
            if (triangle) {
                *triangle = k;
            }
            return true;
        }
    }
    return false;
}

// A segment's ray and length, computed once per walk rather than once per triangle; the results
// are those of IntersectSegmentTriangle and TestSegmentTriangle.
struct SegmentWalk {
    // Only a reference to the segment is kept, so it must outlive the walk. The direction is the
    // plain end - start, so the back-face limit is compared with a value that grows with the
    // segment's length.
    explicit SegmentWalk(const Segment& s) : segment(s), ray(Ray::FromSegment(s)), direction(s.end - s.start) {}

    // The distance goes to a local first, so t changes only on a hit within the segment. The ray
    // test handles point before the length check, so point has meaning only when the result is
    // true.
    bool Intersect(const IndexedTriangles& mesh, int k, Vec3* point, float* t) const {
        float hitT;
        if (!IntersectRayTriangle(ray, mesh.Vertex(k, 0), mesh.Vertex(k, 1), mesh.Vertex(k, 2), point, &hitT) ||
            !WithinSegmentLength(segment, hitT)) {
            return false;
        }
        if (t) {
            *t = hitT;
        }
        return true;
    }

    const Segment& segment;
    Ray ray;
    Vec3 direction;
};

}  // namespace

// A line has no start, so triangles at negative t count too, and there is no back-face option.
bool IntersectLineTriangleList(const Ray& ray, const IndexedTriangles& mesh, Vec3* point,
                               const std::vector<int32_t>& list, int* triangle) {
    return FirstOf(&list, mesh, triangle, [&](int k) {
        return IntersectLineTriangle(ray, mesh.Vertex(k, 0), mesh.Vertex(k, 1), mesh.Vertex(k, 2), point);
    });
}

bool IntersectRayTriangleList(const Ray& ray, const IndexedTriangles& mesh, Vec3* point,
                              const std::vector<int32_t>& list, int* triangle, bool skipBackFaces) {
    return FirstOf(&list, mesh, triangle, [&](int k) {
        return !SeenFromBehind(mesh, k, ray.direction, skipBackFaces) &&
               IntersectRayTriangle(ray, mesh.Vertex(k, 0), mesh.Vertex(k, 1), mesh.Vertex(k, 2), point);
    });
}

bool IntersectSegmentTriangleList(const Segment& segment, const IndexedTriangles& mesh, Vec3* point,
                                  const std::vector<int32_t>& list, int* triangle, bool skipBackFaces) {
    const SegmentWalk walk(segment);
    return FirstOf(&list, mesh, triangle, [&](int k) {
        return !SeenFromBehind(mesh, k, walk.direction, skipBackFaces) && walk.Intersect(mesh, k, point, nullptr);
    });
}

// The null list selects every triangle; t belongs to the triangle reported, which need not be the
// nearest.
bool IntersectRayTriangles(const Ray& ray, const IndexedTriangles& mesh, Vec3* point, float* t, int* triangle,
                           bool skipBackFaces) {
    return FirstOf(nullptr, mesh, triangle, [&](int k) {
        return !SeenFromBehind(mesh, k, ray.direction, skipBackFaces) &&
               IntersectRayTriangle(ray, mesh.Vertex(k, 0), mesh.Vertex(k, 1), mesh.Vertex(k, 2), point, t);
    });
}

bool TestRayTriangles(const Ray& ray, const IndexedTriangles& mesh, bool skipBackFaces) {
    return FirstOf(nullptr, mesh, nullptr, [&](int k) {
        return !SeenFromBehind(mesh, k, ray.direction, skipBackFaces) &&
               TestRayTriangle(ray, mesh.Vertex(k, 0), mesh.Vertex(k, 1), mesh.Vertex(k, 2));
    });
}

bool IntersectSegmentTriangles(const Segment& segment, const IndexedTriangles& mesh, Vec3* point, float* t,
                               int* triangle, bool skipBackFaces) {
    const SegmentWalk walk(segment);
    return FirstOf(nullptr, mesh, triangle, [&](int k) {
        return !SeenFromBehind(mesh, k, walk.direction, skipBackFaces) && walk.Intersect(mesh, k, point, t);
    });
}

bool TestSegmentTriangles(const Segment& segment, const IndexedTriangles& mesh, bool skipBackFaces) {
    const SegmentWalk walk(segment);
    // Intersect hands its point on to the ray test, so the yes-or-no form gives it a scratch one.
    Vec3 unused;
    return FirstOf(nullptr, mesh, nullptr, [&](int k) {
        return !SeenFromBehind(mesh, k, walk.direction, skipBackFaces) && walk.Intersect(mesh, k, &unused, nullptr);
    });
}
