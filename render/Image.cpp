#include "render/Image.h"

void Image::Free() {
    pixels.clear();
    pixels.shrink_to_fit();
    indices.clear();
    indices.shrink_to_fit();
    width = height = channels = 0;
}
