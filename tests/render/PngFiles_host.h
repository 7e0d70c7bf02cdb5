#pragma once

#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Small PNG files written with libpng for the decoding and texture tests, in a fresh folder that
// the object removes. Paths are handed out as the game writes them (backslashes).
class PngFolder {
public:
    PngFolder() {
        char pattern[] = "/tmp/kexo-png-XXXXXX";
        if (mkdtemp(pattern)) folder = pattern;
    }
    ~PngFolder() {
        if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
    }
    PngFolder(const PngFolder&) = delete;
    PngFolder& operator=(const PngFolder&) = delete;

    // The game's path of a file in the folder.
    std::string GamePath(const std::string& file) const {
        std::string path = folder + "/" + file;
        for (char& c : path)
            if (c == '/') c = '\\';
        return path;
    }
    // format: a PNG_FORMAT_* of libpng's simplified interface; bytes: rows top to bottom.
    bool Write(const std::string& file, uint32_t width, uint32_t height, uint32_t format,
               const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& colourMap = {}) const {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = format;
        image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / 3);
        const bool written = png_image_write_to_file(&image, (folder + "/" + file).c_str(), 0, bytes.data(), 0,
                                                     colourMap.empty() ? nullptr : colourMap.data()) != 0;
        png_image_free(&image);
        return written;
    }
    // An opaque RGB picture of one colour (0xRRGGBB), with the first texel black.
    bool WriteRgb(const std::string& file, uint32_t width, uint32_t height, uint32_t colour) const {
        std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 3);  // zero: the black first texel
        for (size_t i = 3; i < bytes.size(); i += 3) {
            bytes[i] = static_cast<uint8_t>(colour >> 16);
            bytes[i + 1] = static_cast<uint8_t>(colour >> 8);
            bytes[i + 2] = static_cast<uint8_t>(colour);
        }
        return Write(file, width, height, PNG_FORMAT_RGB, bytes);
    }
    // An 8-bit picture indexed over a grey palette, whose texel i has index and level base + i.
    bool WriteGrey(const std::string& file, uint32_t width, uint32_t height, uint8_t base) const {
        std::vector<uint8_t> bytes(width * height), palette;
        for (uint32_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(base + i);
        for (int level = 0; level < 256; ++level) palette.insert(palette.end(), 3, static_cast<uint8_t>(level));
        return Write(file, width, height, PNG_FORMAT_RGB | PNG_FORMAT_FLAG_COLORMAP, bytes, palette);
    }
    bool WriteText(const std::string& file, const std::string& text) const {
        std::ofstream out(folder + "/" + file, std::ios::binary);
        out << text;
        return static_cast<bool>(out);
    }

private:
    std::string folder;
};
