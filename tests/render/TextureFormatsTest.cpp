/*
 * Pins down how texel formats are classified, how a format is picked for a requested texture kind,
 * and how many mip levels a size gets. The functions under test are pure lookups and arithmetic,
 * with support for a format passed in as a predicate, so no device is created.
 */
#include <gtest/gtest.h>

#include "render/TextureFormats.h"

namespace {

TEST(TextureFormats, KindsBitsAndAlpha) {
    struct Case {
        TexelFormat format;
        TextureKind kind;
        int32_t bits;
        bool alpha;
    };
    // Bits count the whole texel including unused X bits: X8R8G8B8 is 32 bits yet has no alpha.
    // The Alpha kind does not imply an alpha channel either, as L8 and P8 show. Depth, unknown and
    // compressed formats land in RGBA, the last two with 0 bits, so code dividing or multiplying
    // by the bit count must expect zero.
    const Case cases[] = {
        {TexelFormat::A8, TextureKind::Alpha, 8, true},
        {TexelFormat::L8, TextureKind::Alpha, 8, false},
        {TexelFormat::P8, TextureKind::Alpha, 8, false},
        {TexelFormat::R8G8B8, TextureKind::RGB, 24, false},
        {TexelFormat::X8R8G8B8, TextureKind::RGB, 32, false},
        {TexelFormat::R5G6B5, TextureKind::RGB, 16, false},
        {TexelFormat::X4R4G4B4, TextureKind::RGB, 16, false},
        {TexelFormat::A8R8G8B8, TextureKind::RGBA, 32, true},
        {TexelFormat::A4R4G4B4, TextureKind::RGBA, 16, true},
        {TexelFormat::A16B16G16R16, TextureKind::RGBA, 64, true},
        {TexelFormat::A32B32G32R32F, TextureKind::RGBA, 128, true},
        {TexelFormat::D16, TextureKind::RGBA, 16, false},
        {TexelFormat::D24S8, TextureKind::RGBA, 32, false},
        {TexelFormat::Unknown, TextureKind::RGBA, 0, false},
        {static_cast<TexelFormat>(0x31545844), TextureKind::RGBA, 0, false},  // a compressed format
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Graphics::KindFromFormat(c.format), c.kind) << static_cast<uint32_t>(c.format);
        EXPECT_EQ(Graphics::FormatBits(c.format), c.bits) << static_cast<uint32_t>(c.format);
        EXPECT_EQ(Graphics::FormatHasAlpha(c.format), c.alpha) << static_cast<uint32_t>(c.format);
    }
}

// The arguments are the kind, whether colour is 32-bit, the stored format and the support
// predicate. The stored format decides only for AsStored. In 16-bit colour the predicate picks
// between a preferred format and a fallback, R5G6B5 or X1R5G5B5 for RGB; the fallback is returned
// even when the predicate refuses everything.
TEST(TextureFormats, FormatForEachKindAndColourDepth) {
    const auto all = [](TexelFormat) { return true; };
    const auto none = [](TexelFormat) { return false; };
    EXPECT_EQ(Graphics::FormatForKind(TextureKind::AsStored, true, TexelFormat::R8G8B8, all), TexelFormat::R8G8B8);
    EXPECT_EQ(Graphics::FormatForKind(TextureKind::Alpha, false, TexelFormat::R8G8B8, all), TexelFormat::A8);
    EXPECT_EQ(Graphics::FormatForKind(TextureKind::RGB, true, TexelFormat::A8, none), TexelFormat::X8R8G8B8);
    EXPECT_EQ(Graphics::FormatForKind(TextureKind::RGB, false, TexelFormat::A8, all), TexelFormat::R5G6B5);
    EXPECT_EQ(Graphics::FormatForKind(TextureKind::RGB, false, TexelFormat::A8, none), TexelFormat::X1R5G5B5);
    EXPECT_EQ(Graphics::FormatForKind(TextureKind::RGBA, true, TexelFormat::A8, none), TexelFormat::A8R8G8B8);
    EXPECT_EQ(Graphics::FormatForKind(TextureKind::RGBA, false, TexelFormat::A8, all), TexelFormat::A4R4G4B4);
    EXPECT_EQ(Graphics::FormatForKind(TextureKind::RGBA, false, TexelFormat::A8, none), TexelFormat::A1R5G5B5);
}

// The smaller side decides, and the expected counts match halving it until it reaches 8: 256, 128,
// 64, 32, 16, 8 makes 6 levels, and 16 by 64 makes 2. Smaller textures still get one level, as
// does a texture made without mips.
TEST(TextureFormats, MipLevels) {
    EXPECT_EQ(Graphics::MipLevelsFor(true, 256, 256), 6u);
    EXPECT_EQ(Graphics::MipLevelsFor(true, 1024, 8), 1u);
    EXPECT_EQ(Graphics::MipLevelsFor(true, 16, 64), 2u);
    EXPECT_EQ(Graphics::MipLevelsFor(true, 4, 4), 1u);
    EXPECT_EQ(Graphics::MipLevelsFor(false, 256, 256), 1u);
}

}  // namespace
