#pragma once

#include "core/Ray.h"
#include "core/Sphere.h"
#include "world/terrain/TriangleTree.h"

#include <cstdint>
#include <vector>

// A segment's collision triangles in world space, with their bounding sphere: stands in for the
// segment's collision shape until the physics' collision trees exist.
struct TerrainSegmentShape {
    std::vector<Vec3> points;
    std::vector<uint16_t> indices;  // three per triangle
    Sphere bound = {{0, 0, 0}, 0.0f};
    bool valid = false;
    TriangleTree tree;  // over points and indices: BuildTree once they are set

    void BuildTree() { tree.Build(points, indices); }
    // The nearest triangle hit at t >= 0 (the earlier triangle on a tie); with skipBackFaces,
    // triangles seen from behind are passed. Hits past reach (in ray parameter) may be left out.
    bool IntersectRay(const Ray& ray, Vec3& point, Vec3& normal, bool skipBackFaces,
                      float reach = TriangleTree::NoReach) const;
};
