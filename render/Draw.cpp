/*
 * Draws points, lines, rectangles and sprites through the immediate-mode calls of Graphics. Most
 * functions first bind or unbind the texture at stage 0 and unbind the shaders, then send coloured
 * vertices between Begin and End. The 2D shapes and ordinary sprites also turn the depth test off
 * through a scoped object, which restores it on return. The sprite functions differ mainly in how
 * they build the four corners that Quad draws.
 */
#include "render/Draw.h"

#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/RenderTexture.h"
#include "render/ShaderProgram.h"
#include "render/SpriteQuad.h"
#include "render/Texture.h"

namespace {

// Corners run top left, top right, bottom right, bottom left. Quad's colours and the corners of a
// SpriteQuad must follow the same order.
constexpr float QuadU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
constexpr float QuadV[4] = {0.0f, 0.0f, 1.0f, 1.0f};

// Turns the depth test off for one drawing and sets the value read before back.
class DepthTestOff {
public:
    // The old value is read in the initialiser, before the body changes the flag. The object needs
    // a name at the point of use, as an unnamed temporary would restore the flag at once.
    DepthTestOff() : saved(Graphics::GetRenderFlag(RenderFlag::DepthTest)) {
        Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    }
    ~DepthTestOff() { Graphics::SetRenderFlag(RenderFlag::DepthTest, saved); }
    DepthTestOff(const DepthTestOff&) = delete;
    DepthTestOff& operator=(const DepthTestOff&) = delete;

private:
    bool saved;
};

// Turns culling off while it lives and then restores the mode found before, so nested uses unwind
// correctly.
class CullingOff {
public:
    CullingOff() : saved(Graphics::GetCullMode()) { Graphics::SetCullMode(CullMode::None); }
    ~CullingOff() { Graphics::SetCullMode(saved); }
    CullingOff(const CullingOff&) = delete;
    CullingOff& operator=(const CullingOff&) = delete;

private:
    CullMode saved;
};

void Untextured() {
    Graphics::UnbindTexture(0);
    Graphics::UnbindShaders();
}

void Textured(const Texture& texture) {
    texture.Bind(0);
    Graphics::UnbindShaders();
}

// Draws one segment with a colour for each end. It leaves texture, shaders and depth test to the
// caller, which lets the 2D, 3D and shader-keeping variants share it.
void Line(float x1, float y1, float z1, PackedColor colour1, float x2, float y2, float z2, PackedColor colour2) {
    Graphics::Begin(PrimitiveKind::Lines);
    Graphics::ColorPacked(colour1);
    Graphics::Vertex3f(x1, y1, z1);
    Graphics::ColorPacked(colour2);
    Graphics::Vertex3f(x2, y2, z2);
    Graphics::End();
}

// Draws the corners as a fan of two triangles. flipV mirrors the texture vertically: the top
// corners then use v = 1 instead of 0.
void Quad(const SpriteQuad& quad, const PackedColor (&colours)[4], bool flipV = false) {
    Graphics::Begin(PrimitiveKind::TriangleFan);
    for (int i = 0; i < 4; ++i) {
        Graphics::ColorPacked(colours[i]);
        Graphics::TexCoord2f(QuadU[i], flipV ? 1.0f - QuadV[i] : QuadV[i]);
        Graphics::Vertex2f(quad.x[i], quad.y[i]);
    }
    Graphics::End();
}

// The depth test is restored only after Quad has reached End, since the scoped object lives to the
// end of the function.
void TexturedQuad(const SpriteQuad& quad, const Texture& texture, const PackedColor (&colours)[4]) {
    Textured(texture);
    DepthTestOff depth;
    Quad(quad, colours);
}

}  // namespace

namespace Draw {

void Point2D(float x, float y, PackedColor colour) {
    Untextured();
    DepthTestOff depth;
    Graphics::Begin(PrimitiveKind::Points);
    Graphics::ColorPacked(colour);
    Graphics::Vertex2f(x, y);
    Graphics::End();
}

// Unlike Point2D, this leaves the depth test as the caller set it, so scene geometry can hide the
// point when the test is on.
void Point3D(float x, float y, float z, PackedColor colour) {
    Untextured();
    Graphics::Begin(PrimitiveKind::Points);
    Graphics::ColorPacked(colour);
    Graphics::Vertex3f(x, y, z);
    Graphics::End();
}

void Line2D(float x1, float y1, PackedColor colour1, float x2, float y2, PackedColor colour2) {
    Untextured();
    DepthTestOff depth;
    Line(x1, y1, 0.0f, colour1, x2, y2, 0.0f, colour2);
}

void Line3D(float x1, float y1, float z1, PackedColor colour1, float x2, float y2, float z2, PackedColor colour2) {
    Untextured();
    Line(x1, y1, z1, colour1, x2, y2, z2, colour2);
}

// Only the texture is unbound, so shaders bound by the caller still process the line.
void Line3DKeepShaders(float x1, float y1, float z1, PackedColor colour1, float x2, float y2, float z2,
                       PackedColor colour2) {
    Graphics::UnbindTexture(0);
    Line(x1, y1, z1, colour1, x2, y2, z2, colour2);
}

// Draws four triangles around a centre vertex of average colour, so the blend does not depend on
// which diagonal would split a two-triangle rectangle. For x = 0, y = 0, w = 100 and h = 50 the
// centre is at (50, 25).
void GradientRect(float x, float y, float w, float h, PackedColor topLeft, PackedColor topRight, PackedColor bottomLeft,
                  PackedColor bottomRight) {
    Untextured();
    DepthTestOff depth;
    Graphics::Begin(PrimitiveKind::TriangleFan);
    Graphics::ColorPacked(AverageColour(topLeft, topRight, bottomLeft, bottomRight));
    Graphics::Vertex2f(x + w / 2, y + h / 2);
    const float cornerX[5] = {x, x + w, x + w, x, x};
    const float cornerY[5] = {y, y, y + h, y + h, y};
    // The outline visits bottom right before bottom left, unlike the parameters, and repeats the
    // top left corner to close the fan.
    const PackedColor colours[5] = {topLeft, topRight, bottomRight, bottomLeft, topLeft};
    for (int i = 0; i < 5; ++i) {
        Graphics::ColorPacked(colours[i]);
        Graphics::Vertex2f(cornerX[i], cornerY[i]);
    }
    Graphics::End();
}

// Drawn at the texture's own size, with x and y as the top left corner; alpha applies equally to
// all corners.
void Sprite(float x, float y, const Texture& texture, float alpha) {
    const auto width = static_cast<float>(texture.Width());
    const auto height = static_cast<float>(texture.Height());
    const PackedColor white = AlphaWhite(alpha);
    TexturedQuad(RectQuad(x, y, x + width, y + height), texture, {white, white, white, white});
}

void SpriteRotated(float centreX, float centreY, float angle, float scale, const Texture& texture, float alpha) {
    const PackedColor white = AlphaWhite(alpha);
    SpriteColored(centreX, centreY, angle, scale, scale, texture, white, white, white, white);
}

void SpriteColored(float centreX, float centreY, float angle, float scaleX, float scaleY, const Texture& texture,
                   PackedColor topLeft, PackedColor topRight, PackedColor bottomRight, PackedColor bottomLeft) {
    // Half sizes are measured from the centre: a texture 64 wide with scaleX 2 gives 64, so the
    // sprite spans 128.
    const float halfWidth = static_cast<float>(texture.Width()) * 0.5f * scaleX;
    const float halfHeight = static_cast<float>(texture.Height()) * 0.5f * scaleY;
    TexturedQuad(RotatedQuad(centreX, centreY, angle, halfWidth, halfHeight), texture,
                 {topLeft, topRight, bottomRight, bottomLeft});
}

void SpriteRect(float x1, float y1, float x2, float y2, const Texture& texture, float alpha) {
    const PackedColor white = AlphaWhite(alpha);
    SpriteRectColored(x1, y1, x2, y2, texture, white, white, white, white);
}

void SpriteRectColored(float x1, float y1, float x2, float y2, const Texture& texture, PackedColor topLeft,
                       PackedColor topRight, PackedColor bottomRight, PackedColor bottomLeft) {
    // Swapped corners, such as x1 greater than x2, mirror the sprite and reverse its winding; with
    // culling on it could vanish.
    CullingOff culling;
    TexturedQuad(RectQuad(x1, y1, x2, y2), texture, {topLeft, topRight, bottomRight, bottomLeft});
}

// Neither the shaders nor the depth test are changed in this function, unlike in Sprite. The
// texture is flipped vertically when RenderTexturesFlipped says that render textures are stored
// upside down.
void RenderTextureSprite(float x, float y, const RenderTexture& texture, float alpha) {
    const auto width = static_cast<float>(texture.Width());
    const auto height = static_cast<float>(texture.Height());
    const PackedColor white = AlphaWhite(alpha);
    texture.BindTexture(0);
    Quad(RectQuad(x, y, x + width, y + height), {white, white, white, white}, Graphics::RenderTexturesFlipped());
}

}  // namespace Draw
