/*
 * Checks how four float channels become one 32-bit colour. The first test fixes the byte order,
 * the second the conversion of a single channel, and the last the packer that picks the order
 * itself.
 */
#include "render/PackedColor.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PackedColor, ChannelsLandInTheOrderOfTheRenderer) {
    EXPECT_EQ(PackColorInOrder(ColorByteOrder::Argb, 1, 1, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(PackColorInOrder(ColorByteOrder::Abgr, 1, 1, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(PackColorInOrder(ColorByteOrder::Argb, 1, 0, 0, 1), 0xFFFF0000u);
    EXPECT_EQ(PackColorInOrder(ColorByteOrder::Abgr, 1, 0, 0, 1), 0xFF0000FFu);
    // Channels are cut, not rounded: 63.75, 127.5 and 191.25 become 3F, 7F and BF. Abgr swaps red
    // and blue only.
    EXPECT_EQ(PackColorInOrder(ColorByteOrder::Argb, 0.25f, 0.5f, 0.75f, 0), 0x003F7FBFu);
    EXPECT_EQ(PackColorInOrder(ColorByteOrder::Abgr, 0.25f, 0.5f, 0.75f, 0), 0x00BF7F3Fu);
}

TEST(PackedColor, ChannelsTruncateAndWrap) {
    EXPECT_EQ(ColorChannelByte(0.5f), 127u);
    EXPECT_EQ(ColorChannelByte(0.999f), 254u);
    EXPECT_EQ(ColorChannelByte(1.0f), 255u);
    EXPECT_EQ(ColorChannelByte(2.0f), 254u);  // 510 mod 256
    EXPECT_EQ(ColorChannelByte(-1.0f), 1u);   // -255 mod 256
    // Values that came from damaged model files must not reach an undefined conversion.
    EXPECT_EQ(ColorChannelByte(std::numeric_limits<float>::quiet_NaN()), 0u);
    EXPECT_EQ(ColorChannelByte(1e30f), 0u);
    EXPECT_EQ(ColorChannelByte(-std::numeric_limits<float>::infinity()), 0u);
}

TEST(PackedColor, TheProgramsPackerFollowsItsRenderer) {
    const PackedColor red = PackColor(1, 0, 0, 1);
    // Either order is accepted, as it depends on the renderer; opaque red tells the two apart.
    EXPECT_TRUE(red == 0xFFFF0000u || red == 0xFF0000FFu) << std::hex << red;
}

}  // namespace
