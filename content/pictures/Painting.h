#pragma once

#include "content/pictures/Image.h"

#include <functional>

namespace content {

class TileNoise;

// A tangent-space normal map (x right, y up, z out, each mapped to 0..1) from a height field
// given as the red channel of `height`; wraps at the edges so tiling textures stay seamless.
Image NormalMapFromHeight(const Image& height, float strength);

// Fills every pixel from a function of its centre in 0..1 texture coordinates.
void Paint(Image& image, const std::function<Colour(float u, float v)>& shader);

// Interface pictures are keyed on opaque black; painted colours keep a little light so that
// nothing meant to be seen is taken for the key.
Colour Visible(const Colour& c);

}  // namespace content
