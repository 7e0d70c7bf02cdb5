#pragma once

#include "render/RenderStates.h"

// The device side of a cull mode: which winding is culled. The winding mirror (for reflections
// and mirrored render targets) exchanges the two windings of the culling modes.
enum class CulledWinding { CounterClockwise, Clockwise, None };

CulledWinding CulledWindingFor(CullMode mode, bool mirrored);
