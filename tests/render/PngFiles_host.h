#pragma once

#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// The most memory the process has held so far.
inline long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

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
    // A black 1-bit grey picture written row by row, so that a huge one costs little memory: a
    // 16384 by 16384 file takes 32 KB.
    bool WriteOneBit(const std::string& file, uint32_t width, uint32_t height) const {
        FILE* out = std::fopen((folder + "/" + file).c_str(), "wb");
        if (!out) return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        bool written = false;
        if (info && setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, out);
            png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            std::vector<uint8_t> row((width + 7) / 8, 0);
            for (uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
            png_write_end(png, nullptr);
            written = true;
        }
        png_destroy_write_struct(&png, &info);
        return std::fclose(out) == 0 && written;
    }
    bool WriteText(const std::string& file, const std::string& text) const {
        std::ofstream out(folder + "/" + file, std::ios::binary);
        out << text;
        return static_cast<bool>(out);
    }

private:
    std::string folder;
};
