#pragma once

#include <cstdint>
#include <functional>

#include "render/Texture.h"

// Texel formats as Direct3D 9 numbers them (D3DFORMAT values), so that the format choices are
// shared code, tested on every build; the Direct3D device casts them to its own type.
enum class TexelFormat : uint32_t {
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    R3G3B2 = 27,
    A8 = 28,
    A8R3G3B2 = 29,
    X4R4G4B4 = 30,
    A2B10G10R10 = 31,
    A8B8G8R8 = 32,
    X8B8G8R8 = 33,
    G16R16 = 34,
    A2R10G10B10 = 35,
    A16B16G16R16 = 36,
    A8P8 = 40,
    P8 = 41,
    L8 = 50,
    A8L8 = 51,
    A4L4 = 52,
    V8U8 = 60,
    L6V5U5 = 61,
    X8L8V8U8 = 62,
    Q8W8V8U8 = 63,
    V16U16 = 64,
    A2W10V10U10 = 67,
    D16Lockable = 70,
    D32 = 71,
    D15S1 = 73,
    D24S8 = 75,
    D24X8 = 77,
    D24X4S4 = 79,
    D16 = 80,
    L16 = 81,
    D32FLockable = 82,
    D24FS8 = 83,
    Q16W16V16U16 = 110,
    R16F = 111,
    G16R16F = 112,
    A16B16G16R16F = 113,
    R32F = 114,
    G32R32F = 115,
    A32B32G32R32F = 116,
};

// Whether the device offers a format for textures.
using TexelFormatOffered = std::function<bool(TexelFormat)>;

namespace Graphics {

// Alpha for A8, P8 and L8; RGB for the formats without alpha; RGBA for every other format.
TextureKind KindFromFormat(TexelFormat format);
// AsStored keeps the file's format; Alpha is A8; RGB is X8R8G8B8 in 32-bit colour, else R5G6B5
// when offered, else X1R5G5B5; RGBA is A8R8G8B8 in 32-bit colour, else A4R4G4B4 when offered, else
// A1R5G5B5. Any other kind gives the format of its own number.
TexelFormat FormatForKind(TextureKind kind, bool colour32, TexelFormat fileFormat, const TexelFormatOffered& offered);
bool FormatHasAlpha(TexelFormat format);
// The format's size per texel in bits; 0 for compressed and unknown formats.
int32_t FormatBits(TexelFormat format);
// With mipmaps, L - 2 levels where L is the highest set bit of the smaller side and at least 3
// (256 by 256 gets 6 levels, down to 8 by 8); otherwise 1.
uint32_t MipLevelsFor(bool mipmaps, int32_t width, int32_t height);

}  // namespace Graphics
