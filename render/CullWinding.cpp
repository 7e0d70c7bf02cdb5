/*
 * Turns a cull mode into the winding to cull and keeps the mirror flag that exchanges the two.
 */
#include "render/CullWinding.h"

namespace {
bool mirror = false;
}

CulledWinding CulledWindingFor(CullMode mode, bool mirrored) {
    if (mode == CullMode::None) return CulledWinding::None;
    // CullCounterClockwise while mirrored compares true with true, gives false and so culls
    // Clockwise.
    const bool counterClockwise = (mode == CullMode::CullCounterClockwise) != mirrored;
    return counterClockwise ? CulledWinding::CounterClockwise : CulledWinding::Clockwise;
}

namespace Graphics {

void SetMirrored(bool on) {
    // Read before the flag changes and set again after it, so the same mode is applied under the
    // new flag.
    const CullMode mode = GetCullMode();
    mirror = on;
    SetCullMode(mode);
}

bool IsMirrored() { return mirror; }

}  // namespace Graphics
