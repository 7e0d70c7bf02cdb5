#include "world/terrain/TerrainCollision.h"

#include "render/NormalTriangleDraw.h"

namespace {

// The triangles are lifted this far along their normals so that they show above the ground.
constexpr float kLift = 0.01f;

}  // namespace

void TerrainCollision::DrawNear(float x, float y, float radius) const {
    CellList near;
    TrianglesNear(x, y, radius, near);
    BeginNormalTriangles();
    for (const CellEntry& pair : near) {
        DrawNormalTriangle(land.Vertex(pair.triangle, 0), land.Vertex(pair.triangle, 1), land.Vertex(pair.triangle, 2),
                           land.normals[static_cast<std::size_t>(pair.triangle)], kLift, true);
    }
}
