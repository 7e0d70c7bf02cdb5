/*
 * Packs interface colours as integers, swapping red and blue unless a test colour put through
 * PackColor shows that the renderer's order is already ARGB.
 */
#include "frontend/InterfaceColor.h"

namespace {

bool RendererIsArgb() { return PackColor(1.0f, 0.0f, 0.0f, 0.0f) == 0x00FF0000u; }

}  // namespace

PackedColor ColorFromBytes(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    return ColorFromArgb((alpha & 0xFFu) << 24 | (red & 0xFFu) << 16 | (green & 0xFFu) << 8 | (blue & 0xFFu));
}

PackedColor ColorFromArgb(uint32_t argb) {
    if (RendererIsArgb()) return argb;
    // Alpha and green stay in place: 0xFF102030 becomes 0xFF302010.
    return (argb & 0xFF00FF00u) | (argb >> 16 & 0xFFu) | (argb & 0xFFu) << 16;
}
