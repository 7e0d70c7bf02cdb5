/*
 * Copies each vertex of the box into plain float arrays and passes them to immediate mode between
 * one Begin and End, the colour ahead of its position. The cull mode and empty texture stage stay
 * set afterwards.
 */
#include "render/ColouredBoxDraw.h"

#include "core/ColouredBox.h"
#include "render/Immediate.h"
#include "render/RenderStates.h"
#include "render/Texture.h"

void DrawColouredBox(Vec3 origin, float size, const Matrix4& m) {
    Graphics::UnbindTexture(0);
    Graphics::SetCullMode(CullMode::CullCounterClockwise);
    Graphics::Begin(PrimitiveKind::Triangles);
    for (const ColouredVertex& v : ColouredBoxVertices(origin, size, m)) {
        const float colour[3] = {v.colour.x, v.colour.y, v.colour.z};
        const float position[3] = {v.position.x, v.position.y, v.position.z};
        Graphics::Color3fv(colour);
        Graphics::Vertex3fv(position);
    }
    Graphics::End();
}
