#include "render/Image.h"

#include <utility>

void Image::Free() {
    pixels.clear();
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
