/*
 * Turns loose triangles into an indexed mesh, taking corners in input order: each reuses an
 * earlier vertex found through the point hash or becomes a new one.
 */
#include "world/terrain/LandWeld.h"

#include "world/terrain/PointHash.h"

namespace {

constexpr float kWeldDistance = 0.00001f;

bool Close(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) <= kWeldDistance && std::fabs(a.y - b.y) <= kWeldDistance &&
           std::fabs(a.z - b.z) <= kWeldDistance;
}

}  // namespace

IndexedTriangles WeldLandTriangles(const std::vector<Triangle>& triangles) {
    IndexedTriangles out;
    // Cells 100 times wider than the weld distance, so the neighbour search misses no partner.
    PointHash hash(0.001f);
    for (const Triangle& triangle : triangles) {
        for (const Vec3& corner : triangle.vertex) {
            // The earliest point within the distance.
            bool found = false;
            uint32_t best = 0;
            hash.ForEachNear(corner, [&](uint32_t number) {
                // Cells are not visited in order of age, hence the lowest number. Corners at x 0,
                // 0.000008 and 0.000016 give two vertices, because only stored points are
                // compared.
                if ((!found || number < best) && Close(out.vertices[number], corner)) {
                    best = number;
                    found = true;
                }
            });
            if (!found) {
                best = static_cast<uint32_t>(out.vertices.size());
                out.vertices.push_back(corner);
                hash.Add(corner, best);
            }
            out.indices.push_back(static_cast<int32_t>(best));
        }
        out.normals.push_back(triangle.normal);
    }
    return out;
}
