/*
 * Table-driven checks of three decisions taken from a graphics card's reported numbers: whether
 * its driver is too old, how vertices are processed, and which warnings the player gets. The
 * functions are called with plain values, so no device is created. The last test passes one
 * warning string through two calls, so their order matters.
 */
#include "render/DeviceCaps.h"

#include <gtest/gtest.h>

#include "render/Setup.h"

namespace {

struct DriverCase {
    uint32_t vendor, high, low;
    bool outdated;
};

TEST(DeviceCaps, DriverVersionsAreComparedHighPartFirstPerVendor) {
    const DriverCase cases[] = {
        {0x1002, 0x0006000E, 0x000A19C6, true},   // one below 6.14.10.6599
        {0x1002, 0x0006000E, 0x000A19C7, false},  // exactly the minimum
        {0x1002, 0x0006000E, 0x000A19C8, false},
        {0x1002, 0x0006000D, 0xFFFFFFFF, true},  // lower high part wins over any low part
        {0x1002, 0x0006000F, 0x00000000, false},
        {0x10DE, 0x0006000E, 0x000A1E60, true},  // one below 6.14.10.7777
        {0x10DE, 0x0006000E, 0x000A1E61, false},
        {0x10DE, 0x0006000E, 0x000A19C7, true},   // good enough for one vendor, not the other
        {0x10DE, 0x80000000, 0x00000000, false},  // compared unsigned
        {0x8086, 0x00000001, 0x00000000, false},  // other vendors are never warned
        {0x0000, 0x00000000, 0x00000000, false},
    };
    // The streamed hex vendor and version identify the failing row, since every row shares this
    // one expectation.
    for (const DriverCase& c : cases)
        EXPECT_EQ(DeviceCaps::IsDriverOutdated(c.vendor, c.high, c.low), c.outdated)
            << std::hex << c.vendor << " " << c.high << "." << c.low;
}

TEST(DeviceCaps, VertexProcessingFollowsTheVertexShaderVersion) {
    // Indexed by the major shader version: 0 gives software, 1 and 2 mixed, 3 and 4 hardware.
    const uint32_t expected[] = {VertexProcessing::Software, VertexProcessing::Mixed, VertexProcessing::Mixed,
                                 VertexProcessing::Hardware, VertexProcessing::Hardware};
    for (uint32_t major = 0; major < 5; ++major)
        EXPECT_EQ(DeviceCaps::VertexProcessingFor(major), expected[major]) << major;
}

TEST(DeviceCaps, JudgingAppendsWarningsAndFallsBackToSoftware) {
    std::string warnings = "before\n";
    // A card with everything adds nothing, so text already in the string must survive unchanged.
    const auto full = DeviceCaps::JudgeShaderCaps({3, 3, true, 0x30F}, warnings);
    EXPECT_EQ(warnings, "before\n");
    EXPECT_EQ(full.vertexProcessing, VertexProcessing::Hardware);
    EXPECT_TRUE(full.pixelShadersAvailable);
    EXPECT_TRUE(full.volumeTexturesAvailable);

    const auto bare = DeviceCaps::JudgeShaderCaps({0, 2, false, 0}, warnings);
    // The same string is passed again: the new text follows "before\n", with the pixel shader
    // warning ahead of the texture one.
    EXPECT_EQ(warnings, std::string("before\n") +
                            "Graphics Card does NOT support pixel shaders.\n Most of the graphics will be greatly "
                            "diminished on this computer\n\n"
                            "Your graphics card does NOT support 3D textures.  Land will look bad...\n");
    EXPECT_EQ(bare.vertexProcessing, VertexProcessing::Software);  // no declaration types
    EXPECT_FALSE(bare.pixelShadersAvailable);
    EXPECT_FALSE(bare.volumeTexturesAvailable);
}

}  // namespace
