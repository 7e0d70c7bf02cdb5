/*
 * Gathers vertices one call at a time and draws them straight from user memory. Begin opens the
 * single batch shared by all these functions, the vertex calls append to it, and End draws what
 * was gathered and closes it. Normals, colours and texture coordinates go to the same batch, and
 * their setters do not ask whether it is open.
 */
#include <iterator>

#include "render/BufferBinding.h"
#include "render/D3D9Resources.h"
#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/ImmediateBatch.h"

namespace {

ImmediateBatch batch;

// Indexed by PrimitiveKind.
constexpr D3DPRIMITIVETYPE PrimitiveTypes[] = {D3DPT_POINTLIST, D3DPT_LINELIST, D3DPT_TRIANGLELIST, D3DPT_TRIANGLEFAN};
static_assert(std::size(PrimitiveTypes) == static_cast<size_t>(PrimitiveKind::Count));

void Emit(float x, float y, float z) {
    // A vertex sent outside Begin and End is dropped without a sign to the caller.
    if (batch.IsOpen()) batch.Vertex(x, y, z);
}

void Draw() {
    IDirect3DDevice9* device = Graphics::GetDevice();
    if (!device || batch.Vertices().empty()) return;
    Graphics::SetVertexFormat(Graphics::ImmediateVertexFormat());
    const uint32_t count = batch.PrimitiveCount();
    // The vertices may not make up one whole primitive; a count of zero never reaches the device.
    if (count > 0)
        device->DrawPrimitiveUP(PrimitiveTypes[static_cast<size_t>(batch.Kind())], count, batch.Vertices().data(),
                                sizeof(ImmediateVertex));
    // The user-memory draw leaves stream 0 empty; the index buffer stays bound.
    Graphics::RememberVertexBuffer(nullptr);
}

}  // namespace

namespace Graphics {

void Begin(PrimitiveKind kind) { batch.Begin(kind); }

void End() {
    if (!batch.IsOpen()) return;
    // Drawing reads the batch's kind and vertices, so it has to come before Close.
    Draw();
    batch.Close();
}

void Vertex2f(float x, float y) { Emit(x, y, 0.0f); }
void Vertex2fv(const float* xy) { Emit(xy[0], xy[1], 0.0f); }
void Vertex3f(float x, float y, float z) { Emit(x, y, z); }
void Vertex3fv(const float* xyz) { Emit(xyz[0], xyz[1], xyz[2]); }
// The fourth component is ignored, with no division by it.
void Vertex4f(float x, float y, float z, float) { Emit(x, y, z); }
void Vertex4fv(const float* xyzw) { Emit(xyzw[0], xyzw[1], xyzw[2]); }
void Normal3f(float x, float y, float z) { batch.SetNormal(x, y, z); }
void Normal3fv(const float* xyz) { batch.SetNormal(xyz[0], xyz[1], xyz[2]); }
void ColorPacked(PackedColor colour) { batch.SetColour(colour); }
void Color3f(float r, float g, float b) { batch.SetColour(PackColor(r, g, b, 1.0f)); }
void Color3fv(const float* rgb) { Color3f(rgb[0], rgb[1], rgb[2]); }
void Color4f(float r, float g, float b, float a) { batch.SetColour(PackColor(r, g, b, a)); }
void Color4fv(const float* rgba) { Color4f(rgba[0], rgba[1], rgba[2], rgba[3]); }

void TexCoord1f(float u) {
    // Sets the second coordinate to 0 but carries the third and fourth over: with (0.1, 0.2, 0.3,
    // 1) current, TexCoord1f(0.5) gives (0.5, 0, 0.3, 1).
    const float* t = batch.TexCoord();
    batch.SetTexCoord(u, 0.0f, t[2], t[3]);
}
void TexCoord2f(float u, float v) {
    const float* t = batch.TexCoord();
    batch.SetTexCoord(u, v, t[2], t[3]);
}
void TexCoord2fv(const float* uv) { TexCoord2f(uv[0], uv[1]); }
void TexCoord3f(float u, float v, float w) { batch.SetTexCoord(u, v, w, batch.TexCoord()[3]); }
void TexCoord3fv(const float* uvw) { batch.SetTexCoord(uvw[0], uvw[1], uvw[2], 1.0f); }
void TexCoord4f(float u, float v, float w, float q) { batch.SetTexCoord(u, v, w, q); }
void TexCoord4fv(const float* uvwq) { batch.SetTexCoord(uvwq[0], uvwq[1], uvwq[2], uvwq[3]); }

bool RenderTexturesFlipped() { return false; }

}  // namespace Graphics
