#include <png.h>

#include <cstdio>

#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "render/Image.h"

// The host's stand-in decoder reads PNG files, classed as the Windows decoder classes them: 8-bit
// RGB gives 3 channels, 8-bit palette files 1 with an index plane, everything else (plain grey
// files too, which the Windows decoder hands out as 32-bit pictures) 4.
namespace {

constexpr int IhdrBytes = 26;  // signature, chunk length and type, width, height, bit depth, colour type
constexpr int BitDepthOffset = 24;
constexpr int ColourTypeOffset = 25;
// Deflate expands one byte to at most 1032 and a pixel takes at least one bit, so a file holds at
// most this many pixels per byte; a header that claims more is damaged, and is refused before its
// buffer is allocated.
constexpr unsigned long long MostPixelsPerFileByte = 1032 * 8;

int32_t ChannelsOfFile(const std::string& path) {
    unsigned char header[IhdrBytes] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 4;
    const size_t read = std::fread(header, 1, IhdrBytes, file);
    std::fclose(file);
    if (read != IhdrBytes || header[BitDepthOffset] != 8) return 4;
    if (header[ColourTypeOffset] == PNG_COLOR_TYPE_RGB) return 3;
    return header[ColourTypeOffset] == PNG_COLOR_TYPE_PALETTE ? 1 : 4;
}

// Decodes the whole file in the given simplified-API format into buffer (and colour map, if any),
// whose elements the decoded rows fill byte by byte.
template <typename Element>
bool Decode(const std::string& name, const std::string& path, png_uint_32 format, std::vector<Element>& buffer,
            png_uint_32& width, png_uint_32& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    const unsigned long long fileBytes = static_cast<unsigned long long>(GetFileLength(path));
    if (static_cast<unsigned long long>(image.width) * image.height > MostPixelsPerFileByte * fileBytes ||
        !ImageLib::ImageSizeTaken(name, image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    image.format = format;
    buffer.resize((PNG_IMAGE_SIZE(image) + sizeof(Element) - 1) / sizeof(Element));
    std::vector<unsigned char> colourMap(PNG_IMAGE_COLORMAP_SIZE(image));
    const bool done = png_image_finish_read(&image, nullptr, reinterpret_cast<unsigned char*>(buffer.data()), 0,
                                            colourMap.empty() ? nullptr : colourMap.data()) != 0;
    png_image_free(&image);
    width = image.width;
    height = image.height;
    return done;
}

}  // namespace

bool Image::LoadFile(const std::string& name) {
    Free();
    const std::string path = ToNativePath(name);
    png_uint_32 fileWidth = 0, fileHeight = 0;
    // B, G, R, A in memory is the 0xAARRGGBB word on the little-endian machines the host build runs
    // on, so the decoder writes the pixels in place.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are decoded as little-endian words");
    if (!Decode(name, path, PNG_FORMAT_BGRA, pixels, fileWidth, fileHeight) || fileWidth == 0) {
        Free();
        return false;
    }

    const int32_t fileChannels = ChannelsOfFile(path);
    if (fileChannels == 1) {
        // A colour-mapped read keeps the file's own indices; a failed one leaves the plane out.
        png_uint_32 planeWidth = 0, planeHeight = 0;
        if (!Decode(name, path, PNG_FORMAT_BGRA | PNG_FORMAT_FLAG_COLORMAP, indices, planeWidth, planeHeight))
            std::vector<uint8_t>().swap(indices);
    }
    width = static_cast<int32_t>(fileWidth);
    height = static_cast<int32_t>(fileHeight);
    channels = fileChannels;
    return true;
}

namespace ImageLib {

void Startup() {}
void Shutdown() {}

}  // namespace ImageLib
