/*
 * Decodes a PNG file to tightly packed RGBA through libpng's simplified interface, whatever its
 * stored format.
 */
#include "content/tests/DecodedPng.h"

#include <png.h>

#include <cstring>

namespace content_tests {

bool Decode(const std::filesystem::path& path, Decoded& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.string().c_str()) == 0) {
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // Must come before the format is replaced below, or it would report 4 for each picture.
    out.channels = static_cast<int>(PNG_IMAGE_SAMPLE_CHANNELS(image.format));
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

}  // namespace content_tests
