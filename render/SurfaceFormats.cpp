/*
 * Picks formats by asking the caller's predicate about candidates in order of preference. Both
 * choosers turn a failed search into a fixed fallback, so neither returns Unknown. The predicate
 * must be callable, as an empty std::function throws when called.
 */
#include "render/SurfaceFormats.h"

#include <initializer_list>

namespace {

// The list order is the preference: the first hit ends the search, and Unknown means that none was
// supported.
SurfaceFormat FirstSupported(std::initializer_list<SurfaceFormat> candidates, const FormatSupported& supported) {
    for (SurfaceFormat candidate : candidates)
        if (supported(candidate)) return candidate;
    return SurfaceFormat::Unknown;
}

}  // namespace

SurfaceFormat ChooseBackBufferFormat(bool colour32, SurfaceFormat previous, const FormatSupported& supported) {
    const SurfaceFormat chosen = colour32
                                     ? FirstSupported({SurfaceFormat::A2R10G10B10, SurfaceFormat::X8R8G8B8}, supported)
                                     : FirstSupported({SurfaceFormat::R5G6B5, SurfaceFormat::X1R5G5B5}, supported);
    if (chosen != SurfaceFormat::Unknown) return chosen;
    // The fallback is returned without asking the predicate about it.
    return previous != SurfaceFormat::Unknown ? previous : SurfaceFormat::X8R8G8B8;
}

DepthFormatChoice ChooseDepthFormat(bool stencilWanted, const FormatSupported& supported) {
    if (stencilWanted) {
        const SurfaceFormat withStencil = FirstSupported({SurfaceFormat::D24S8, SurfaceFormat::D15S1}, supported);
        if (withStencil != SurfaceFormat::Unknown) return {withStencil, true};
    }
    // Also reached when stencil was wanted but not found. D24S8 may be chosen here for its depth
    // alone, and the stencil flag is still false.
    const SurfaceFormat depthOnly =
        FirstSupported({SurfaceFormat::D32, SurfaceFormat::D24X8, SurfaceFormat::D24S8, SurfaceFormat::D16}, supported);
    return {depthOnly != SurfaceFormat::Unknown ? depthOnly : SurfaceFormat::D16, false};
}
