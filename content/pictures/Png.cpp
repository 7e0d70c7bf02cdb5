/*
 * Turns an image into PNG bytes with libpng and hands them to the output. Unsuitable sides and
 * encoding errors are recorded on the output and return false; otherwise the result is that of the
 * output's write.
 */
#include "content/pictures/Png.h"

#include "content/Output.h"
#include "content/pictures/Image.h"

#include <png.h>

#include <cstring>

namespace content {

namespace {

// A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64. Zero
// would pass that test, hence the first check.
bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

}  // namespace

bool WritePng(Output& output, std::string_view gamePath, const Image& image, int channels) {
    if (!IsPowerOfTwo(image.Width()) || !IsPowerOfTwo(image.Height())) {
        output.RecordFailure(std::string(gamePath) + ": sides are not powers of two");
        return false;
    }
    const std::vector<std::uint8_t> pixels = image.Bytes(channels);

    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = channels == 1 ? PNG_FORMAT_GRAY : channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // Encoded in memory first, so that the output writes the file only when its bytes changed.
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> encoded;
    // With a null buffer libpng only reports the size needed; the second call fills the buffer.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr) != 0) {
        encoded.resize(size);
        png_image_write_to_memory(&png, encoded.data(), &size, 0, pixels.data(), 0, nullptr);
    }
    if (PNG_IMAGE_FAILED(png) || encoded.empty()) {
        output.RecordFailure(std::string(gamePath) + ": " + png.message);
        return false;
    }
    encoded.resize(size);
    return output.WriteBytes(gamePath, encoded);
}

}  // namespace content
