#pragma once

// The console's run-time switches, in the order the console keeps them.
enum class DebugPaneState {
    Time,
    DebugCam,
    Ai,
    Sound,
    Synth,
    Fast,
    Slow,
    Wireframe,
    DebugTerrain,
    Draw,
    Update,
    Sphere,
    Box,
    Quad,
    DrawUi,
    Unkillable,
    Culling,
    Count
};
