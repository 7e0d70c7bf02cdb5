#pragma once

#include "core/Ray.h"
#include "world/terrain/TerrainVertex.h"
#include "world/terrain/TriangleBins.h"

#include <cstdint>
#include <vector>

// Height of the downward rays that sample a land mesh.
constexpr float kSampleRayHeight = 1000.0f;

// The first triangle in index order that the ray hits (t >= 0): writes the index positions of its
// corners. False when none is hit.
bool FindRayTriangle(const TerrainVertex* vertices, const uint16_t* indices, int triangleCount, const Ray& ray,
                     int corners[3]);

// The vertex at the ray's hit on the first triangle hit: the corners blended by the hit point's
// edge-distance weights over all seven floats (the normal is not renormalised).
bool SampleMeshAt(const TerrainVertex* vertices, const uint16_t* indices, int triangleCount, const Ray& ray,
                  TerrainVertex& out);

// SampleMeshAt of downward rays from kSampleRayHeight, finding the same triangle through bins: a
// vertical ray can hit only the triangles whose ground-plane bounds hold its x and y.
class TerrainMeshSampler {
public:
    TerrainMeshSampler(const std::vector<TerrainVertex>& vertices, const std::vector<uint16_t>& indices);
    bool SampleDown(float x, float y, TerrainVertex& out) const;

private:
    const std::vector<TerrainVertex>& vertices;
    const std::vector<uint16_t>& indices;
    TriangleBins bins;
    mutable std::vector<int> candidates;
};

// The downward ray at a ground point.
inline Ray DownRay(float x, float y) { return {{x, y, kSampleRayHeight}, {0.0f, 0.0f, -1.0f}}; }
