#pragma once

#include <string_view>

namespace content {

class Image;
class Output;

// Writes the image as an 8-bit PNG with 1, 3 or 4 channels. Sides must be powers of two: the
// game's texture loader refuses anything else.
bool WritePng(Output& output, std::string_view gamePath, const Image& image, int channels);

}  // namespace content
