#pragma once

#include "core/Vec3.h"

#include <cstdint>
#include <vector>

// A triangle mesh: triangle k has the vertices vertices[indices[3k]], vertices[indices[3k + 1]],
// vertices[indices[3k + 2]] and the normal normals[k].
struct IndexedTriangles {
    std::vector<int32_t> indices;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    Vec3 Vertex(int triangle, int corner) const { return vertices[indices[3 * triangle + corner]]; }
    void Clear() {
        indices = {};
        vertices = {};
        normals = {};
    }
};
