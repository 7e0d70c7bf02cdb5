#pragma once

#include "render/PackedColor.h"

class RenderTexture;
class Texture;

// Small drawings for the interface, the cursor, the console and debugging, mostly in the pixel
// space of Graphics::Begin2D. Untextured drawings clear texture stage 0; all but the 3D lines and
// the point in the scene unbind the shaders. Drawings that turn the depth test (or culling) off
// set it back afterwards.
namespace Draw {

void Point2D(float x, float y, PackedColor colour);
void Point3D(float x, float y, float z, PackedColor colour);
void Line2D(float x1, float y1, PackedColor colour1, float x2, float y2, PackedColor colour2);
void Line3D(float x1, float y1, float z1, PackedColor colour1, float x2, float y2, float z2, PackedColor colour2);
// As Line3D but the bound shaders stay.
void Line3DKeepShaders(float x1, float y1, float z1, PackedColor colour1, float x2, float y2, float z2,
                       PackedColor colour2);
// A fan from the centre, whose colour is the channel-by-channel average of the corners.
void GradientRect(float x, float y, float w, float h, PackedColor topLeft, PackedColor topRight, PackedColor bottomLeft,
                  PackedColor bottomRight);
// At the texture's own size (0 by 0 for an empty handle), white with the alpha clamped to 0..1.
void Sprite(float x, float y, const Texture& texture, float alpha);
void SpriteRotated(float centreX, float centreY, float angle, float scale, const Texture& texture, float alpha);
// Corner colours top-left, top-right, bottom-right, bottom-left.
void SpriteColored(float centreX, float centreY, float angle, float scaleX, float scaleY, const Texture& texture,
                   PackedColor topLeft, PackedColor topRight, PackedColor bottomRight, PackedColor bottomLeft);
// Stretched over the rectangle with culling off.
void SpriteRect(float x1, float y1, float x2, float y2, const Texture& texture, float alpha);
void SpriteRectColored(float x1, float y1, float x2, float y2, const Texture& texture, PackedColor topLeft,
                       PackedColor topRight, PackedColor bottomRight, PackedColor bottomLeft);

// The render texture's colour texture at its own size; shaders, depth test and culling stay as they
// are.
void RenderTextureSprite(float x, float y, const RenderTexture& texture, float alpha);

}  // namespace Draw
