#include "render/CullWinding.h"

namespace {
bool mirror = false;
}

CulledWinding CulledWindingFor(CullMode mode, bool mirrored) {
    if (mode == CullMode::None) return CulledWinding::None;
    const bool counterClockwise = (mode == CullMode::CullCounterClockwise) != mirrored;
    return counterClockwise ? CulledWinding::CounterClockwise : CulledWinding::Clockwise;
}

CullMode CullModeFor(CulledWinding winding, bool mirrored) {
    if (winding == CulledWinding::None) return CullMode::None;
    const bool counterClockwise = (winding == CulledWinding::CounterClockwise) != mirrored;
    return counterClockwise ? CullMode::CullCounterClockwise : CullMode::CullClockwise;
}

namespace Graphics {

void SetMirrored(bool on) {
    const CullMode mode = GetCullMode();
    mirror = on;
    SetCullMode(mode);
}

bool IsMirrored() { return mirror; }

}  // namespace Graphics
