// The image decoder over a file: a picture that decodes has a pixel for every place, and its index
// plane, when it has one, an index for every place; then the texture the game makes of the file. The checksum of every
// whole chunk is put right before the file is written, so that mutated headers and data reach the decoder instead of
// stopping at the checksum.
#include "fuzz/FuzzFiles.h"
#include "fuzz/LandFuzz.h"
#include "render/Image.h"
#include "render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t SignatureBytes = 8;

uint32_t Crc32(const uint8_t* bytes, std::size_t size) {
    uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t ReadBigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Each chunk: length, type, data, then the checksum of type and data.
void FixChunkChecksums(std::vector<uint8_t>& file) {
    std::size_t at = SignatureBytes;
    while (at + 12 <= file.size()) {
        const std::size_t length = ReadBigEndian(&file[at]);
        if (length > file.size() - at - 12) return;
        const uint32_t crc = Crc32(&file[at + 4], length + 4);
        for (int b = 0; b < 4; ++b) file[at + 8 + length + b] = static_cast<uint8_t>(crc >> (24 - 8 * b));
        at += length + 12;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<uint8_t> file(data, data + size);
    FixChunkChecksums(file);
    const std::string path = FuzzFiles::Write("image.png", file.data(), file.size());
    Image image;
    if (!image.LoadFile(path)) return 0;
    const std::size_t places = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height());
    if (image.Width() <= 0 || image.Height() <= 0 || image.Pixels().size() != places ||
        (!image.Indices().empty() && image.Indices().size() != places))
        std::abort();
    LandFuzz::MakeDeviceOnce();
    Texture texture;
    texture.Load(path, TextureKind::AsStored, true, true);
    return 0;
}
