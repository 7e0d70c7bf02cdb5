#include <iterator>

#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/gl/GLExtensions.h"
#include "render/gl/GLPrivate.h"

// Immediate mode is OpenGL's own begin/end interface, on texture unit 0.
namespace {

// Indexed by PrimitiveKind; any other kind draws points.
constexpr GLenum Primitives[] = {GL_POINTS, GL_LINES, GL_TRIANGLES, GL_TRIANGLE_FAN};
static_assert(std::size(Primitives) == static_cast<size_t>(PrimitiveKind::Count));

void SelectUnitZero() {
    if (GLEntry::glActiveTextureARB) GLEntry::glActiveTextureARB(GL_TEXTURE0_ARB);
}

}  // namespace

namespace Graphics {

void Begin(PrimitiveKind kind) {
    // Both bindings go, and so does their record: the next Bind of the same buffers binds again
    // instead of drawing indices from address 0.
    if (GLEntry::glBindBufferARB) {
        GLEntry::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        GLEntry::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    }
    ForgetBoundBuffers();
    SelectUnitZero();
    const auto index = static_cast<uint32_t>(kind);
    glBegin(index < std::size(Primitives) ? Primitives[index] : GL_POINTS);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void End() {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnd();
}

void Vertex2f(float x, float y) { glVertex2f(x, y); }
void Vertex2fv(const float* xy) { glVertex2fv(xy); }
void Vertex3f(float x, float y, float z) { glVertex3f(x, y, z); }
void Vertex3fv(const float* xyz) { glVertex3fv(xyz); }
void Vertex4f(float x, float y, float z, float w) { glVertex4f(x, y, z, w); }
void Vertex4fv(const float* xyzw) { glVertex4fv(xyzw); }
void Normal3f(float x, float y, float z) { glNormal3f(x, y, z); }
void Normal3fv(const float* xyz) { glNormal3fv(xyz); }
// The bytes in memory order are red, green, blue, alpha (0xAABBGGRR).
void ColorPacked(PackedColor colour) {
    glColor4ub(static_cast<GLubyte>(colour), static_cast<GLubyte>(colour >> 8), static_cast<GLubyte>(colour >> 16),
               static_cast<GLubyte>(colour >> 24));
}
void Color3f(float r, float g, float b) { glColor3f(r, g, b); }
void Color3fv(const float* rgb) { glColor3fv(rgb); }
void Color4f(float r, float g, float b, float a) { glColor4f(r, g, b, a); }
void Color4fv(const float* rgba) { glColor4fv(rgba); }
void TexCoord1f(float u) { glTexCoord1f(u); }
void TexCoord2f(float u, float v) { glTexCoord2f(u, v); }
void TexCoord2fv(const float* uv) { glTexCoord2fv(uv); }
void TexCoord3f(float u, float v, float w) { glTexCoord3f(u, v, w); }
void TexCoord3fv(const float* uvw) { glTexCoord3fv(uvw); }
void TexCoord4f(float u, float v, float w, float q) { glTexCoord4f(u, v, w, q); }
void TexCoord4fv(const float* uvwq) { glTexCoord4fv(uvwq); }

// Frame-buffer textures are stored upside down against the screen.
bool RenderTexturesFlipped() { return true; }

}  // namespace Graphics
