#pragma once

#include "core/Ray.h"

#include <cstdint>
#include <limits>
#include <vector>

// A bounding-box tree over a triangle list, for the nearest ray hit without testing every triangle.
// The hit is the one a walk over the whole list in order would keep: the smallest ray parameter,
// the earlier triangle on a tie. Boxes are grown by a margin that covers the rounding of the
// triangle test, so a triangle that test accepts is never culled.
class TriangleTree {
public:
    static constexpr float NoReach = std::numeric_limits<float>::infinity();

    struct Hit {
        Vec3 point;
        Vec3 normal;  // unit
        float t = 0.0f;
    };

    // points and indices (three per triangle) as the shape holds them.
    void Build(const std::vector<Vec3>& points, const std::vector<uint16_t>& indices);
    // The nearest hit at t >= 0; hits past reach (in ray parameter) may be left out. With
    // skipBackFaces, triangles seen from behind are passed.
    bool IntersectRay(const Ray& ray, bool skipBackFaces, float reach, Hit& hit) const;

private:
    struct Triangle {
        Vec3 v0, v1, v2;
        Vec3 cross;  // (v1 - v0) x (v2 - v0), as the face test computes it
        uint32_t order;
    };
    // A leaf holds count triangles from first; an inner node has its near child next to it and its
    // far child at first.
    struct Node {
        Vec3 low, high;
        uint32_t first;
        uint32_t count;
    };
    uint32_t BuildNode(uint32_t first, uint32_t count);
    void FitBox(Node& node) const;
    // Whether the ray passes through the node's box between t = 0 and limit.
    static bool EntersBox(const Node& node, const Ray& ray, float limit);

    std::vector<Triangle> triangles;
    std::vector<Node> nodes;
};
