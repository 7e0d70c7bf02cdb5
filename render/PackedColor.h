#pragma once

#include <cstdint>

// A 32-bit colour with alpha in the top byte, in the renderer's byte order: 0xAARRGGBB in the
// Direct3D programs, 0xAABBGGRR in the OpenGL programs. 0xFFFFFFFF is opaque white in both.
using PackedColor = uint32_t;

enum class ColorByteOrder { Argb, Abgr };

// A channel value in 0..1 as a byte: times 255, truncated toward zero, low 8 bits kept (so values
// outside 0..1 wrap). NaN and values too large for any wrap to mean something give 0 rather than
// an undefined conversion.
inline uint32_t ColorChannelByte(float value) {
    const float scaled = value * 255.0f;
    if (!(scaled > -9.0e18f && scaled < 9.0e18f)) return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(scaled)) & 0xFFu;
}

inline PackedColor PackColorInOrder(ColorByteOrder order, float r, float g, float b, float a) {
    const uint32_t high = ColorChannelByte(order == ColorByteOrder::Argb ? r : b);
    const uint32_t low = ColorChannelByte(order == ColorByteOrder::Argb ? b : r);
    return ColorChannelByte(a) << 24 | high << 16 | ColorChannelByte(g) << 8 | low;
}

// Packs four channels in the byte order of the renderer this program was built with. Each back end
// defines it, so shared code packs without knowing which one it runs on.
PackedColor PackColor(float r, float g, float b, float a);
