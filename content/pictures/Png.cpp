#include "content/pictures/Png.h"

#include "content/Output.h"
#include "content/pictures/Image.h"

#include <png.h>

#include <cstring>

namespace content {

namespace {

bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

}  // namespace

bool WritePng(Output& output, std::string_view gamePath, const Image& image, int channels) {
    if (!IsPowerOfTwo(image.Width()) || !IsPowerOfTwo(image.Height())) {
        output.RecordFailure(std::string(gamePath) + ": sides are not powers of two");
        return false;
    }
    const std::string path = output.Prepare(gamePath).string();
    const std::vector<std::uint8_t> bytes = image.Bytes(channels);

    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = channels == 1 ? PNG_FORMAT_GRAY : channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
        output.RecordFailure(path + ": " + png.message);
        return false;
    }
    output.CountFile();
    return true;
}

}  // namespace content
