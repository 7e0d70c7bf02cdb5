/*
 * Hands out the memory that the back end's lock has filled in, as whole surfaces or cube faces or
 * texel by texel. Texel reads and writes get their pointer from TexelAddress, the one place that
 * checks the coordinates and whether the lock holds data. A depth of 32 bits selects four-byte
 * texels, and any other depth is handled as two bytes.
 */
#include <cstring>

#include "render/TextureLock.h"

namespace {

// The step through int64_t gives negative channels a defined result, since converting a negative
// float straight to an unsigned type is undefined. 0.99 becomes 0 and -1.0 becomes 0xFFFFFFFF.
uint32_t Truncated(float channel) { return static_cast<uint32_t>(static_cast<int64_t>(channel)); }

}  // namespace

bool TextureLock::GetInfo(void*& outData, int32_t& outRowPitch, int32_t& outSlicePitch, int32_t& outBits,
                          int32_t& width, int32_t& height, int32_t& depth) const {
    const TextureRecord* locked = texture.GetRecord();
    if (!data || !locked || locked->kind == TextureKind::CubeMap) return false;
    outData = data;
    outRowPitch = rowPitch;
    outSlicePitch = slicePitch;
    outBits = bitsPerTexel;
    width = locked->textureWidth;
    height = locked->textureHeight;
    depth = locked->depth;
    return true;
}

bool TextureLock::GetFaceInfo(int32_t face, void*& outData, int32_t& outRowPitch, int32_t& outBits, int32_t& width,
                              int32_t& height) {
    const TextureRecord* locked = texture.GetRecord();
    if (!locked || locked->kind != TextureKind::CubeMap || face < 0 || face >= FaceCount || !faceData[face])
        return false;
    // Set after the checks, so a refused face is never marked; this write is why the method is not
    // const.
    faceMarked[face] = true;
    outData = faceData[face];
    outRowPitch = facePitch;
    outBits = bitsPerTexel;
    width = locked->textureWidth;
    height = locked->textureHeight;
    return true;
}

unsigned char* TextureLock::TexelAddress(int32_t x, int32_t y) const {
    const TextureRecord* locked = texture.GetRecord();
    if (!data || !locked || x < 0 || y < 0 || x >= locked->textureWidth || y >= locked->textureHeight) return nullptr;
    const int32_t bytes = bitsPerTexel == 32 ? 4 : 2;
    // Widened before multiplying, so large offsets do not overflow 32 bits. Texel (3, 2) with a
    // row pitch of 256 and 32-bit texels lies at 2 * 256 + 3 * 4 = 524.
    return data + static_cast<std::ptrdiff_t>(y) * rowPitch + static_cast<std::ptrdiff_t>(x) * bytes;
}

uint32_t TextureLock::GetTexel(int32_t x, int32_t y) const {
    const unsigned char* texel = TexelAddress(x, y);
    if (!texel) return 0;
    if (bitsPerTexel == 32) {
        uint32_t value;
        // Copying the bytes avoids reading through a cast pointer, which would need the right
        // alignment and type.
        std::memcpy(&value, texel, sizeof(value));
        return value;
    }
    uint16_t value;
    std::memcpy(&value, texel, sizeof(value));
    return value;
}

TextureLock::Color TextureLock::GetTexelColor(int32_t x, int32_t y) const {
    if (!TexelAddress(x, y)) return {0, 0, 0, 0};
    const uint32_t texel = GetTexel(x, y);
    if (bitsPerTexel == 32) {
        auto byte = [texel](int shift) { return static_cast<float>(texel >> shift & 0xFF) / 255.0f; };
        // Colour members run r, g, b, a while alpha is the top byte, hence shift 24 last.
        // 0x80FF0000 gives red 1, green and blue 0, and alpha 128 / 255, about 0.5.
        return {byte(16), byte(8), byte(0), byte(24)};
    }
    auto nibble = [texel](int shift) { return static_cast<float>(texel >> shift & 0xF) / 15.0f; };
    // The same order in four-bit steps: 0xF800 gives alpha 1 and red 8 / 15.
    return {nibble(8), nibble(4), nibble(0), nibble(12)};
}

TextureLock::Color TextureLock::SampleColor(float, float) const { return {0, 0, 0, 0}; }

void TextureLock::SetTexel(int32_t x, int32_t y, uint32_t value) {
    unsigned char* texel = TexelAddress(x, y);
    if (!texel) return;
    if (bitsPerTexel == 32) {
        std::memcpy(texel, &value, sizeof(value));
        return;
    }
    const auto narrow = static_cast<uint16_t>(value);
    std::memcpy(texel, &narrow, sizeof(narrow));
}

void TextureLock::SetTexelColor(int32_t x, int32_t y, Color color) {
    // The packing below expects each truncated channel to be 0 or 1, so that each product stays
    // within its own bits. Opaque red becomes 0xFFFF0000 in 32 bits and 0xFF00 in 16 bits.
    const uint32_t r = Truncated(color.r), g = Truncated(color.g), b = Truncated(color.b), a = Truncated(color.a);
    if (bitsPerTexel == 32)
        SetTexel(x, y, (0u - a) << 24 | g * 0xFF00u | b * 0xFFu | r * 0xFF0000u);
    else
        SetTexel(x, y, a * 0xF000u | g * 0xF0u | b * 0xFu | r * 0xF00u);
}
