/*
 * Finds the triangle a ray hits and blends its corners into a vertex at the hit point.
 * SampleMeshAt walks the triangles in index order, while TerrainMeshSampler first narrows them
 * down through bins built in its constructor; both end in BlendAtHit. The sampler holds references
 * to the caller's vertices and indices, which must outlive it and stay unchanged.
 */
#include "world/terrain/TerrainSampling.h"

#include "core/Triangle.h"
#include "core/TriangleTests.h"

namespace {

// Triangle 4 has its corners at index positions 12, 13 and 14. Only the fact of the hit is
// reported; BlendAtHit repeats the test to obtain the point.
bool HitsTriangle(const TerrainVertex* vertices, const uint16_t* indices, int triangle, const Ray& ray) {
    const uint16_t* corner = indices + 3 * triangle;
    Vec3 point;
    return IntersectRayTriangle(ray, vertices[corner[0]].position, vertices[corner[1]].position,
                                vertices[corner[2]].position, &point);
}

// Blends the corners of the triangle at the hit point of the ray.
bool BlendAtHit(const TerrainVertex* vertices, const uint16_t* corner, const Ray& ray, TerrainVertex& out) {
    Triangle triangle;
    for (int k = 0; k < 3; ++k) {
        triangle.vertex[k] = vertices[corner[k]].position;
    }
    Vec3 point;
    if (!IntersectRayTriangle(ray, triangle.vertex[0], triangle.vertex[1], triangle.vertex[2], &point)) {
        return false;
    }
    const Vec3 w = Triangle::EdgeDistanceWeights(triangle, point);
    const float weight[3] = {w.x, w.y, w.z};
    // Cleared first, because the loop adds each corner's weighted share.
    out = {{0, 0, 0}, {0, 0, 0}, 0.0f};
    for (int k = 0; k < 3; ++k) {
        const TerrainVertex& v = vertices[corner[k]];
        out.position += v.position * weight[k];
        out.normal += v.normal * weight[k];
        out.attribute += v.attribute * weight[k];
    }
    return true;
}

}  // namespace

bool FindRayTriangle(const TerrainVertex* vertices, const uint16_t* indices, int triangleCount, const Ray& ray,
                     int corners[3]) {
    for (int t = 0; t < triangleCount; ++t) {
        if (HitsTriangle(vertices, indices, t, ray)) {
            // These are positions in the index list, not vertex numbers; SampleMeshAt adds the
            // first to indices to reach the corners.
            corners[0] = 3 * t;
            corners[1] = 3 * t + 1;
            corners[2] = 3 * t + 2;
            return true;
        }
    }
    return false;
}

bool SampleMeshAt(const TerrainVertex* vertices, const uint16_t* indices, int triangleCount, const Ray& ray,
                  TerrainVertex& out) {
    int corners[3];
    if (!FindRayTriangle(vertices, indices, triangleCount, ray, corners)) {
        return false;
    }
    return BlendAtHit(vertices, indices + corners[0], ray, out);
}

TerrainMeshSampler::TerrainMeshSampler(const std::vector<TerrainVertex>& meshVertices,
                                       const std::vector<uint16_t>& meshIndices)
    : vertices(meshVertices), indices(meshIndices) {
    std::vector<Vec3> corners;
    corners.reserve(indices.size() - indices.size() % 3);
    // Leftover indices that do not complete a triangle are ignored: 14 indices give 4 triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            // Corners go in unshared and in index order, so a triangle's number in the bins is
            // also its number in indices. SampleDown depends on that.
            corners.push_back(vertices[indices[i + k]].position);
        }
    }
    bins.Build(corners);
}

bool TerrainMeshSampler::SampleDown(float x, float y, TerrainVertex& out) const {
    const Ray ray = DownRay(x, y);
    // The candidate list is a member, so its storage is reused between calls. Although the method
    // is const, two threads must not share a sampler.
    bins.AtPoint(x, y, candidates);
    // The first candidate hit wins, so where triangles overlap the result depends on the order of
    // the candidates.
    for (int t : candidates) {
        if (HitsTriangle(vertices.data(), indices.data(), t, ray)) {
            return BlendAtHit(vertices.data(), indices.data() + 3 * t, ray, out);
        }
    }
    return false;
}
