/*
 * Checks the fallback order of the back buffer and depth format choosers against tables of made-up
 * hardware. A row's set of formats becomes a predicate through Only, and the chooser asks that
 * predicate instead of a device, so no graphics context is needed.
 */
#include "render/SurfaceFormats.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using F = SurfaceFormat;

// The lambda holds its own copy of the set, so the predicate may outlive the argument it was built
// from.
FormatSupported Only(std::set<F> formats) {
    return [formats](F candidate) { return formats.count(candidate) != 0; };
}

TEST(SurfaceFormats, BackBufferFallsBackInOrder) {
    struct Case {
        bool colour32;
        std::set<F> supported;
        F previous;
        F chosen;
    };
    // With nothing supported, a known previous format wins; when that is Unknown as well, the
    // 32-bit case still answers X8R8G8B8 rather than failing.
    const std::vector<Case> cases = {
        {true, {F::A2R10G10B10, F::X8R8G8B8}, F::Unknown, F::A2R10G10B10},
        {true, {F::X8R8G8B8}, F::Unknown, F::X8R8G8B8},
        {false, {F::R5G6B5, F::X1R5G5B5, F::X8R8G8B8}, F::Unknown, F::R5G6B5},
        {false, {F::X1R5G5B5}, F::Unknown, F::X1R5G5B5},
        {false, {F::X8R8G8B8}, F::Unknown, F::X8R8G8B8},  // no 16-bit format at all
        {false, {}, F::R5G6B5, F::R5G6B5},                // an earlier creation's choice is kept
        {true, {}, F::Unknown, F::X8R8G8B8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseBackBufferFormat(c.colour32, c.previous, Only(c.supported)), c.chosen)
            << c.colour32 << " " << static_cast<int>(c.chosen);
}

TEST(SurfaceFormats, DepthFallsBackAndGivesUpTheStencil) {
    struct Case {
        bool stencil;
        std::set<F> supported;
        F chosen;
        bool stencilKept;
    };
    // Without stencil the rows give the order D32, D24X8, D24S8, then D16 as the unconditional
    // last resort. D24S8 may therefore be chosen while the stencil flag stays false, and D15S1
    // alone is passed over for D16.
    const std::vector<Case> cases = {
        {true, {F::D24S8, F::D15S1, F::D32}, F::D24S8, true},
        {true, {F::D15S1, F::D32}, F::D15S1, true},
        {true, {F::D32, F::D16}, F::D32, false},  // no stencil format: the no-stencil list
        {true, {}, F::D16, false},
        {false, {F::D24S8, F::D32, F::D24X8}, F::D32, false},
        {false, {F::D24X8, F::D24S8}, F::D24X8, false},
        {false, {F::D24S8, F::D16}, F::D24S8, false},
        {false, {F::D15S1}, F::D16, false},
    };
    for (const Case& c : cases) {
        const DepthFormatChoice choice = ChooseDepthFormat(c.stencil, Only(c.supported));
        EXPECT_EQ(choice.format, c.chosen) << static_cast<int>(c.chosen);
        EXPECT_EQ(choice.stencil, c.stencilKept) << static_cast<int>(c.chosen);
    }
}

}  // namespace
