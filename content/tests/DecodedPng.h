#pragma once

#include <filesystem>
#include <vector>

namespace content_tests {

// A generated picture read back as RGBA bytes, rows top to bottom.
struct Decoded {
    int width = 0;
    int height = 0;
    int channels = 0;  // as stored in the file
    std::vector<unsigned char> rgba;

    int Alpha(int x, int y) const { return rgba[static_cast<size_t>((y * width + x) * 4 + 3)]; }
};

bool Decode(const std::filesystem::path& path, Decoded& out);

}  // namespace content_tests
