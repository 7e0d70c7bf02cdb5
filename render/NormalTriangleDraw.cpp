/*
 * Draws debug triangles through immediate mode, one Begin/End pair for the fill and another for
 * the normal line. BeginNormalTriangles sets the matrix and texture stage once, before a run of
 * DrawNormalTriangle calls, which don't set them again.
 */
#include "render/NormalTriangleDraw.h"

#include "core/Matrix4.h"
#include "render/Immediate.h"
#include "render/RenderStates.h"
#include "render/Texture.h"

void BeginNormalTriangles() {
    Graphics::SetWorldMatrix(Matrix4::Identity());
    Graphics::UnbindTexture(0);
}

void DrawNormalTriangle(Vec3 v0, Vec3 v1, Vec3 v2, Vec3 normal, float lift, bool showNormal) {
    Graphics::Begin(PrimitiveKind::Triangles);
    // Colour follows Begin, which resets it to white.
    Graphics::Color4f(1.0f, 1.0f, 0.0f, 0.5f);
    Graphics::Normal3f(normal.x, normal.y, normal.z);
    for (const Vec3& v : {v0, v1, v2}) {
        const Vec3 lifted = v + normal * lift;
        Graphics::Vertex3f(lifted.x, lifted.y, lifted.z);
    }
    Graphics::End();
    if (!showNormal) {
        return;
    }
    const Vec3 centroid = (v0 + v1 + v2) * (1.0f / 3.0f);
    Graphics::Begin(PrimitiveKind::Lines);
    Graphics::Color3f(0.0f, 1.0f, 1.0f);
    Graphics::Vertex3f(centroid.x, centroid.y, centroid.z);
    Graphics::Vertex3f(centroid.x + normal.x, centroid.y + normal.y, centroid.z + normal.z);
    Graphics::End();
}
