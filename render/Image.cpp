/*
 * Releases a decoded picture's memory or hands it over, and turns away pictures too large to
 * decode.
 */
#include "render/Image.h"

#include "core/DataFault.h"

#include <utility>

void Image::Free() {
    pixels.clear();
    // clear alone keeps the capacity, so the memory itself is given up here.
    pixels.shrink_to_fit();
    indices.clear();
    indices.shrink_to_fit();
    width = height = channels = 0;
}

std::vector<uint32_t> Image::TakePixels() {
    std::vector<uint32_t> taken = std::move(pixels);
    Free();
    return taken;
}

bool ImageLib::ImageSizeTaken(const std::string& name, uint32_t width, uint32_t height) {
    // The limit is inclusive: a side of 4096 passes, 4097 is reported.
    if (width <= LargestImageSide && height <= LargestImageSide) return true;
    ReportDataFault(name, 0,
                    "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels; the game takes pictures of at most " + std::to_string(LargestImageSide) +
                        " a side, and leaves it out");
    return false;
}
