/*
 * Answers questions about texel formats from fixed lists, without calling a device: what the
 * device offers comes in as a callback. KindFromFormat and FormatForKind go in opposite directions
 * but are not inverses, as L8 becomes Alpha and Alpha becomes A8. A format in none of a function's
 * lists gets that function's fallback, so a new enumerator must be added to each list it belongs
 * in.
 */
#include "render/TextureFormats.h"

#include <algorithm>
#include <initializer_list>

namespace {

using F = TexelFormat;

bool IsOneOf(TexelFormat format, std::initializer_list<TexelFormat> formats) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

}  // namespace

namespace Graphics {

TextureKind KindFromFormat(TexelFormat format) {
    if (IsOneOf(format, {F::A8, F::P8, F::L8})) return TextureKind::Alpha;
    if (IsOneOf(format, {F::R8G8B8, F::X8R8G8B8, F::R5G6B5, F::X1R5G5B5, F::R3G3B2, F::X4R4G4B4, F::X8B8G8R8}))
        return TextureKind::RGB;
    // RGBA is also the fallback, so it does not prove that the format has alpha: L16 ends up here,
    // yet FormatHasAlpha is false for it.
    return TextureKind::RGBA;
}

TexelFormat FormatForKind(TextureKind kind, bool colour32, TexelFormat fileFormat, const TexelFormatOffered& offered) {
    switch (kind) {
    case TextureKind::AsStored: return fileFormat;
    case TextureKind::Alpha: return F::A8;
    case TextureKind::RGB:
        if (colour32) return F::X8R8G8B8;
        // Only the first choice is checked with the device; the fallback is returned without
        // asking.
        return offered(F::R5G6B5) ? F::R5G6B5 : F::X1R5G5B5;
    case TextureKind::RGBA:
        if (colour32) return F::A8R8G8B8;
        return offered(F::A4R4G4B4) ? F::A4R4G4B4 : F::A1R5G5B5;
    default: return static_cast<TexelFormat>(kind);
    }
}

bool FormatHasAlpha(TexelFormat format) {
    return IsOneOf(format,
                   {F::A8R8G8B8, F::A1R5G5B5, F::A4R4G4B4, F::A8, F::A8R3G3B2, F::A2B10G10R10, F::A8B8G8R8,
                    F::A2R10G10B10, F::A16B16G16R16, F::A8P8, F::A8L8, F::A4L4, F::A16B16G16R16F, F::A32B32G32R32F});
}

int32_t FormatBits(TexelFormat format) {
    if (IsOneOf(format, {F::A8, F::L8, F::P8, F::R3G3B2, F::A4L4})) return 8;
    if (IsOneOf(format, {F::R5G6B5, F::X1R5G5B5, F::A1R5G5B5, F::A4R4G4B4, F::A8R3G3B2, F::X4R4G4B4, F::A8L8, F::L16,
                         F::A8P8, F::V8U8, F::L6V5U5, F::R16F, F::D16, F::D16Lockable, F::D15S1}))
        return 16;
    if (format == F::R8G8B8) return 24;
    if (IsOneOf(format, {F::A8R8G8B8, F::X8R8G8B8, F::A2B10G10R10, F::A8B8G8R8, F::X8B8G8R8, F::G16R16, F::A2R10G10B10,
                         F::X8L8V8U8, F::Q8W8V8U8, F::V16U16, F::A2W10V10U10, F::G16R16F, F::R32F, F::D32, F::D24S8,
                         F::D24X8, F::D24X4S4, F::D32FLockable, F::D24FS8}))
        return 32;
    if (IsOneOf(format, {F::A16B16G16R16, F::Q16W16V16U16, F::A16B16G16R16F, F::G32R32F})) return 64;
    if (format == F::A32B32G32R32F) return 128;
    // Of the named formats only Unknown gets here. Code that computes memory sizes from the result
    // has to handle 0 first.
    return 0;
}

uint32_t MipLevelsFor(bool mipmaps, int32_t width, int32_t height) {
    const int32_t smaller = std::min(width, height);
    int highestBit = -1;
    // Leaves the highest set bit, or -1 for a side of zero or less, which then gives one level. A
    // smaller side of 100 has bit 6 and gets 4 levels: 100, 50, 25 and 12. A side of 8 has bit 3
    // and gets one.
    for (int bit = 0; bit < 31; ++bit)
        if (smaller > 0 && (smaller >> bit & 1)) highestBit = bit;
    return mipmaps && highestBit >= 3 ? static_cast<uint32_t>(highestBit - 2) : 1u;
}

}  // namespace Graphics
