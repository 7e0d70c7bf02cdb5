#include "world/terrain/TerrainCollision.h"

#include "core/Matrix4.h"
#include "render/Immediate.h"
#include "render/RenderStates.h"
#include "render/Texture.h"

namespace {

// The triangles are lifted this far along their normals so that they show above the ground.
constexpr float kLift = 0.01f;

}  // namespace

void TerrainCollision::DrawNear(float x, float y, float radius) const {
    CellList near;
    TrianglesNear(x, y, radius, near);
    Graphics::SetWorldMatrix(Matrix4::Identity());
    Graphics::UnbindTexture(0);
    for (const CellEntry& pair : near) {
        const Vec3 n = land.normals[static_cast<std::size_t>(pair.triangle)];
        Vec3 centroid = {0, 0, 0};
        Graphics::Begin(PrimitiveKind::Triangles);
        Graphics::Color4f(1.0f, 1.0f, 0.0f, 0.5f);
        Graphics::Normal3f(n.x, n.y, n.z);
        for (int k = 0; k < 3; ++k) {
            const Vec3 v = land.Vertex(pair.triangle, k);
            centroid += v * (1.0f / 3.0f);
            const Vec3 lifted = v + n * kLift;
            Graphics::Vertex3f(lifted.x, lifted.y, lifted.z);
        }
        Graphics::End();
        Graphics::Begin(PrimitiveKind::Lines);
        Graphics::Color3f(0.0f, 1.0f, 1.0f);
        Graphics::Vertex3f(centroid.x, centroid.y, centroid.z);
        Graphics::Vertex3f(centroid.x + n.x, centroid.y + n.y, centroid.z + n.z);
        Graphics::End();
    }
}
