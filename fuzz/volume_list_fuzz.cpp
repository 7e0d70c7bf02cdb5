// The ".t3d" volume list. The list is the input; its folder holds small slices of every colour
// class and two sizes (written once with libpng), and a file that is no picture, so that lists
// naming them reach every check between slices. A list that reads is then made the volume texture
// the game makes of it.
#include "fuzz/FuzzFiles.h"
#include "fuzz/LandFuzz.h"
#include "render/Texture.h"
#include "render/VolumeList.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void WriteSlice(const std::string& name, png_uint_32 format, png_uint_32 width, png_uint_32 height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.format = format;
    image.width = width;
    image.height = height;
    image.colormap_entries = (format & PNG_FORMAT_FLAG_COLORMAP) ? 4 : 0;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 4);
    const uint8_t colourMap[4 * 3] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    if (!png_image_write_to_file(&image, FuzzFiles::NativePath(name).c_str(), 0, pixels.data(), 0, colourMap))
        std::abort();
}

void WriteSlices() {
    WriteSlice("rgba0.png", PNG_FORMAT_RGBA, 4, 2);
    WriteSlice("rgba1.png", PNG_FORMAT_RGBA, 4, 2);
    WriteSlice("rgb.png", PNG_FORMAT_RGB, 4, 2);
    WriteSlice("grey.png", PNG_FORMAT_GRAY, 4, 2);
    WriteSlice("index0.png", PNG_FORMAT_RGB_COLORMAP, 4, 2);
    WriteSlice("index1.png", PNG_FORMAT_RGB_COLORMAP, 4, 2);
    WriteSlice("small.png", PNG_FORMAT_RGBA, 2, 2);
    const uint8_t text[] = "not a picture";
    FuzzFiles::Write("text.png", text, sizeof text - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool slicesWritten = (WriteSlices(), true);
    (void)slicesWritten;
    // Names stay inside the folder: no climbing out of it to whatever the machine holds.
    const std::string list(reinterpret_cast<const char*>(data), size);
    if (list.find("..") != std::string::npos) return 0;

    const std::string path = FuzzFiles::Write("slices.t3d", data, size);
    std::vector<Image> slices;
    if (!ReadVolumeList(path, slices)) return 0;
    const Image& first = slices.front();
    const bool colour = first.Channels() > 1;
    const int rowPitch = first.Width() * (colour ? 4 : 1);
    std::vector<unsigned char> slab(static_cast<std::size_t>(rowPitch) * static_cast<std::size_t>(first.Height()));
    for (const Image& slice : slices) CopyVolumeSlice(slice, colour, slab.data(), rowPitch);
    LandFuzz::MakeDeviceOnce();
    Texture texture;
    texture.Load(path, TextureKind::AsStored, true, true);
    return 0;
}
