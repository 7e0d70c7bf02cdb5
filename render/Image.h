#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The widest and tallest picture decoded: the largest texture side that the Direct3D 9 cards the game
// runs on take (many take no more), four times the game's largest picture; a picture of this size
// still decodes to no more than 64 MB.
constexpr int32_t LargestImageSide = 4096;

// A decoded picture in main memory. Pixels run in rows top to bottom, each 0xAARRGGBB; 8-bit
// indexed (and 8-bit grey) files also keep their indices. Copies are deep.
class Image {
public:
    // Decodes any file the platform's decoder reads (GDI+ on Windows, PNG on the host). False, with
    // an empty image, when the file is missing or cannot be decoded, or when a side exceeds
    // LargestImageSide (which the error log tells, before anything is decoded).
    bool LoadFile(const std::string& name);
    void Free();

    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    // 3 for 24-bit and 32-bit RGB files, 1 for 8-bit indexed files, 4 for every other format.
    int32_t Channels() const { return channels; }
    const std::vector<uint32_t>& Pixels() const { return pixels; }   // empty when none
    const std::vector<uint8_t>& Indices() const { return indices; }  // empty when none
    // Hands the pixels over without copying them; the image is empty afterwards.
    std::vector<uint32_t> TakePixels();

private:
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> indices;
    int32_t width = 0;
    int32_t height = 0;
    int32_t channels = 0;
};

// The platform's image decoder, started once before the first decode and shut down after the last.
namespace ImageLib {

void Startup();
void Shutdown();

// False, with a line in the error log, when the size a picture's header claims is too large to decode.
bool ImageSizeTaken(const std::string& name, uint32_t width, uint32_t height);

}  // namespace ImageLib
