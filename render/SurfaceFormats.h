#pragma once

#include <cstdint>
#include <functional>

// The back-buffer and depth-stencil formats the device chooses between, named as Direct3D 9 names
// them; the back end maps them to its own values.
enum class SurfaceFormat : uint8_t {
    Unknown,
    A2R10G10B10,
    X8R8G8B8,
    R5G6B5,
    X1R5G5B5,
    D24S8,
    D15S1,
    D32,
    D24X8,
    D16,
    Count
};

// Whether the device supports a candidate format for the use being chosen.
using FormatSupported = std::function<bool(SurfaceFormat)>;

// 32-bit colour tries A2R10G10B10 then X8R8G8B8, 16-bit R5G6B5 then X1R5G5B5. When neither is
// supported the format of an earlier creation (previous) is kept, or X8R8G8B8 when there is none
// (previous Unknown).
SurfaceFormat ChooseBackBufferFormat(bool colour32, SurfaceFormat previous, const FormatSupported& supported);

struct DepthFormatChoice {
    SurfaceFormat format;
    bool stencil;  // the chosen format has the stencil that was asked for
};

// With stencil wanted: D24S8, then D15S1; when neither is supported the stencil is given up. Without
// stencil: D32, D24X8, D24S8, D16, and D16 when none is supported.
DepthFormatChoice ChooseDepthFormat(bool stencilWanted, const FormatSupported& supported);
