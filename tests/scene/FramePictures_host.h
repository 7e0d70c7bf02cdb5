#pragma once

#include "render/gl/GLHeaders.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The drawn frame of a width by height device as RGBA rows from the top.
inline std::vector<uint8_t> ReadFrame(int width, int height) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> rows(rowBytes * static_cast<std::size_t>(height));
    std::vector<uint8_t> bottomUp(rows.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = 0; y < height; ++y) {
        std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * rowBytes], rowBytes,
                    &rows[static_cast<std::size_t>(y) * rowBytes]);
    }
    return rows;
}

// An RGBA picture of exactly the size; false when it does not read or has another size.
inline bool ReadPng(const std::string& path, int width, int height, std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    if (image.width != static_cast<uint32_t>(width) || image.height != static_cast<uint32_t>(height)) {
        png_image_free(&image);
        return false;
    }
    rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
}

inline bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<uint32_t>(width);
    image.height = static_cast<uint32_t>(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}
