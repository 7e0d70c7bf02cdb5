#pragma once

#include "core/Ray.h"
#include "core/Sphere.h"

#include <cstdint>
#include <vector>

// A segment's collision triangles in world space, with their bounding sphere: stands in for the
// segment's collision shape until the physics' collision trees exist.
struct TerrainSegmentShape {
    std::vector<Vec3> points;
    std::vector<uint16_t> indices;  // three per triangle
    Sphere bound = {{0, 0, 0}, 0.0f};
    bool valid = false;

    // The nearest triangle hit at t >= 0; with skipBackFaces, triangles seen from behind are passed.
    bool IntersectRay(const Ray& ray, Vec3& point, Vec3& normal, bool skipBackFaces) const;
};
