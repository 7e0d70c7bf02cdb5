/*
 * Finds the nearest triangle a ray hits by walking a binary tree of boxes. Build copies the
 * triangles, and BuildNode reorders them in place until each leaf is a consecutive run in that
 * list; nodes refer to triangles and to each other by index. IntersectRay then descends with a
 * stack, drops boxes that EntersBox rules out, and tightens its limit with each closer hit. The
 * tree holds its own copy, so a changed mesh needs Build again.
 */
#include "world/terrain/TriangleTree.h"

#include "core/TriangleTests.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t LeafSize = 4;
// The triangle test decides with rounded barycentric coordinates, so its hit point may stand a
// little outside the triangle: boxes grow by this much plus a share of their coordinates' size.
constexpr float BoxMargin = 0.01f;
constexpr float BoxMarginShare = 1e-4f;

float Axis(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 Centre(const Vec3& a, const Vec3& b, const Vec3& c) { return (a + b + c) * (1.0f / 3.0f); }

}  // namespace

void TriangleTree::Build(const std::vector<Vec3>& points, const std::vector<uint16_t>& indices) {
    triangles.clear();
    nodes.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 v0 = points[indices[i]], v1 = points[indices[i + 1]], v2 = points[indices[i + 2]];
        // i / 3 keeps the triangle's place in the source list, which the reordering in BuildNode
        // would lose and ties need.
        triangles.push_back({v0, v1, v2, Vec3::Cross(v1 - v0, v2 - v0), static_cast<uint32_t>(i / 3)});
    }
    if (!triangles.empty()) {
        nodes.reserve(2 * triangles.size() / LeafSize + 1);
        BuildNode(0, static_cast<uint32_t>(triangles.size()));
    }
}

uint32_t TriangleTree::BuildNode(uint32_t first, uint32_t count) {
    // The node is kept by index, not by reference, because push_back may move the nodes: 100
    // triangles reserve 51 but make 63.
    const uint32_t index = static_cast<uint32_t>(nodes.size());
    nodes.push_back({{0, 0, 0}, {0, 0, 0}, first, count});
    // Must run while first and count still give the node's triangles; an inner node overwrites
    // both below.
    FitBox(nodes[index]);
    if (count <= LeafSize) {
        return index;
    }
    Vec3 low = Centre(triangles[first].v0, triangles[first].v1, triangles[first].v2), high = low;
    for (uint32_t i = first; i < first + count; ++i) {
        const Vec3 c = Centre(triangles[i].v0, triangles[i].v1, triangles[i].v2);
        low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
    }
    const Vec3 size = high - low;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    const uint32_t half = count / 2;
    const auto begin = triangles.begin() + first;
    // Partitions only this node's run, so the ranges of other nodes stay valid. Splitting by count
    // ends even if all centres coincide: 9 triangles give 4 and 5.
    std::nth_element(begin, begin + half, begin + count, [axis](const Triangle& a, const Triangle& b) {
        return Axis(Centre(a.v0, a.v1, a.v2), axis) < Axis(Centre(b.v0, b.v1, b.v2), axis);
    });
    // The near child is built first so that it lands at index + 1, where IntersectRay expects it.
    BuildNode(first, half);
    const uint32_t far = BuildNode(first + half, count - half);
    nodes[index].first = far;
    nodes[index].count = 0;
    return index;
}

void TriangleTree::FitBox(Node& node) const {
    Vec3 low = triangles[node.first].v0, high = low;
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
        for (const Vec3& v : {triangles[i].v0, triangles[i].v1, triangles[i].v2}) {
            low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
            high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
        }
    }
    const float extent = std::max({std::fabs(low.x), std::fabs(low.y), std::fabs(low.z), std::fabs(high.x),
                                   std::fabs(high.y), std::fabs(high.z)});
    // With an extent of 500 the margin is 0.01 + 0.05 = 0.06.
    const float margin = BoxMargin + BoxMarginShare * extent;
    node.low = low - Vec3{margin, margin, margin};
    node.high = high + Vec3{margin, margin, margin};
}

bool TriangleTree::EntersBox(const Node& node, const Ray& ray, float limit) {
    float enter = 0.0f, leave = limit;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = Axis(ray.origin, axis), direction = Axis(ray.direction, axis);
        const float low = Axis(node.low, axis), high = Axis(node.high, axis);
        // A ray parallel to these two faces would divide by zero, so its origin alone decides.
        if (direction == 0.0f) {
            if (origin < low || origin > high) {
                return false;
            }
            continue;
        }
        const float t0 = (low - origin) / direction, t1 = (high - origin) / direction;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

bool TriangleTree::IntersectRay(const Ray& ray, bool skipBackFaces, float reach, Hit& hit) const {
    if (nodes.empty()) {
        return false;
    }
    const Triangle* best = nullptr;
    // Each inner node popped leaves one more entry, and counts halve per level, so a 32-bit count
    // stays well below 64 entries.
    uint32_t stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& node = nodes[stack[--depth]];
        // After a hit, boxes that begin beyond it are dropped. One entered exactly at hit.t is
        // still opened, so that order can settle a tie.
        if (!EntersBox(node, ray, best ? std::min(reach, hit.t) : reach)) {
            continue;
        }
        if (node.count == 0) {
            stack[depth++] = node.first;
            stack[depth++] = static_cast<uint32_t>(&node - nodes.data()) + 1;
            continue;
        }
        for (uint32_t i = node.first; i < node.first + node.count; ++i) {
            const Triangle& triangle = triangles[i];
            // The unit normal's back-face test (dot > -1e-5) without its square root: most triangles miss.
            if (skipBackFaces) {
                // A zero-area triangle has a zero cross, so facing is 0 and it is skipped too.
                const float facing = Vec3::Dot(triangle.cross, ray.direction);
                if (facing >= 0.0f || facing * facing < 1e-10f * Vec3::Dot(triangle.cross, triangle.cross)) {
                    continue;
                }
            }
            Vec3 at;
            float t;
            // reach is not checked here: a hit beyond it still counts if its box begins nearer.
            if (IntersectRayTriangle(ray, triangle.v0, triangle.v1, triangle.v2, &at, &t) &&
                (!best || t < hit.t || (t == hit.t && triangle.order < best->order))) {
                best = &triangle;
                hit.point = at;
                hit.t = t;
            }
        }
    }
    if (best) {
        hit.normal = best->cross.Normalized();
    }
    return best != nullptr;
}
