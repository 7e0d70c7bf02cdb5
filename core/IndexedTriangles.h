#pragma once

#include "core/Triangle.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

// A triangle mesh: triangle k has the vertices vertices[indices[3k]], vertices[indices[3k + 1]],
// vertices[indices[3k + 2]] and the normal normals[k].
struct IndexedTriangles {
    // Points closer than this in every coordinate are welded into one vertex.
    static constexpr float WeldTolerance = 0.00001f;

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

    // Replaces the mesh with the triangles in order, each point welded to the first earlier vertex
    // within WeldTolerance in every coordinate (else a new vertex), and each triangle's normal.
    static void Build(IndexedTriangles& out, const std::vector<Triangle>& triangles);
};
