/*
 * Decodes small PNG files, written to a temporary folder by PngFolder, and checks the size,
 * channel count, 32-bit pixels and palette indices that Image reports. One Image is reused for
 * several loads, so the tests also show that nothing of the previous picture remains after a
 * success or a failure. The later tests feed it damaged, shortened and oversized files, which must
 * be refused and leave it empty.
 */
#include <gtest/gtest.h>

#include "core/GamePath.h"
#include "render/Image.h"
#include "tests/render/PngFiles_host.h"

#include <fstream>
#include <iterator>

namespace {

TEST(ImageDecode, ChannelsAndPlanesFollowTheFileFormat) {
    PngFolder folder;
    ASSERT_TRUE(folder.WriteRgb("rgb.png", 2, 2, 0x102030));
    ASSERT_TRUE(folder.Write("rgba.png", 2, 1, PNG_FORMAT_RGBA, {255, 0, 0, 128, 0, 0, 255, 255}));
    ASSERT_TRUE(folder.WriteGrey("grey.png", 4, 2, 10));
    ASSERT_TRUE(folder.Write("plaingrey.png", 2, 1, PNG_FORMAT_GRAY, {3, 200}));
    // Palette entries 0 black, 1 red, 2 blue and enough others for an 8-bit file; indices 2, 1, 0, 2.
    std::vector<uint8_t> palette{0, 0, 0, 255, 0, 0, 0, 0, 255};
    // Twenty entries of three bytes each; the entries after blue are filler that no index uses.
    palette.resize(3 * 20, 7);
    ASSERT_TRUE(folder.Write("indexed.png", 2, 2, PNG_FORMAT_RGB | PNG_FORMAT_FLAG_COLORMAP, {2, 1, 0, 2}, palette));
    // Fewer than 17 colours make a 4-bit file, which decodes as a plain picture.
    palette.resize(3 * 16);
    ASSERT_TRUE(folder.Write("indexed4.png", 2, 2, PNG_FORMAT_RGB | PNG_FORMAT_FLAG_COLORMAP, {2, 1, 0, 2}, palette));

    Image image;
    ASSERT_TRUE(image.LoadFile(folder.GamePath("rgb.png")));
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(image.Channels(), 3);
    // Pixels are 0xAARRGGBB with alpha filled in as opaque. The first is black because WriteRgb
    // leaves it so, which also shows that rows start at the top left.
    EXPECT_EQ(image.Pixels(), (std::vector<uint32_t>{0xFF000000u, 0xFF102030u, 0xFF102030u, 0xFF102030u}));
    EXPECT_TRUE(image.Indices().empty());

    ASSERT_TRUE(image.LoadFile(folder.GamePath("rgba.png")));
    EXPECT_EQ(image.Channels(), 4);
    // The file's bytes are R, G, B, A, so 255, 0, 0, 128 becomes 0x80FF0000.
    EXPECT_EQ(image.Pixels(), (std::vector<uint32_t>{0x80FF0000u, 0xFF0000FFu}));

    ASSERT_TRUE(image.LoadFile(folder.GamePath("grey.png")));
    EXPECT_EQ(image.Channels(), 1);
    EXPECT_EQ(image.Indices(), (std::vector<uint8_t>{10, 11, 12, 13, 14, 15, 16, 17}));
    // Texel 3 has index 10 + 3 = 13, and the grey palette turns that into 0x0D in each colour
    // channel.
    EXPECT_EQ(image.Pixels()[3], 0xFF0D0D0Du);

    ASSERT_TRUE(image.LoadFile(folder.GamePath("plaingrey.png")));  // not indexed: a 32-bit picture
    EXPECT_EQ(image.Channels(), 4);
    EXPECT_TRUE(image.Indices().empty());
    EXPECT_EQ(image.Pixels()[1], 0xFFC8C8C8u);

    ASSERT_TRUE(image.LoadFile(folder.GamePath("indexed.png")));
    EXPECT_EQ(image.Channels(), 1);
    EXPECT_EQ(image.Indices(), (std::vector<uint8_t>{2, 1, 0, 2}));
    // The indices 2, 1, 0, 2 looked up in the palette: blue, red, black, blue.
    EXPECT_EQ(image.Pixels(), (std::vector<uint32_t>{0xFF0000FFu, 0xFFFF0000u, 0xFF000000u, 0xFF0000FFu}));

    // Taken while the indexed picture is loaded; its four indices must survive the later load and
    // the Free of the original.
    const Image copy = image;
    ASSERT_TRUE(image.LoadFile(folder.GamePath("indexed4.png")));
    EXPECT_EQ(image.Channels(), 4);
    EXPECT_TRUE(image.Indices().empty());
    image.Free();
    EXPECT_EQ(image.Width(), 0);
    EXPECT_TRUE(image.Pixels().empty());
    EXPECT_EQ(copy.Indices().size(), 4u);
}

TEST(ImageDecode, MissingAndDamagedFilesLeaveTheImageEmpty) {
    PngFolder folder;
    ASSERT_TRUE(folder.WriteRgb("good.png", 2, 2, 0xFFFFFF));
    // The PNG signature is correct, so the failure has to come from what follows it.
    ASSERT_TRUE(folder.WriteText("bad.png", "\x89PNG\r\n\x1a\n but not really"));
    Image image;
    // Loads a good picture first, so the empty results below prove that a failed load clears the
    // old one.
    ASSERT_TRUE(image.LoadFile(folder.GamePath("good.png")));
    EXPECT_FALSE(image.LoadFile(folder.GamePath("bad.png")));
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Channels(), 0);
    EXPECT_TRUE(image.Pixels().empty());
    EXPECT_FALSE(image.LoadFile(folder.GamePath("missing.png")));

    // A file cut short in its picture data (noise, which does not compress): the header reads, the
    // pixels do not.
    std::vector<uint8_t> noise(64 * 64 * 3);
    // The multiplication binds before the shift, so each byte takes bits 13 to 20 of the product.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    ASSERT_TRUE(folder.Write("whole.png", 64, 64, PNG_FORMAT_RGB, noise));
    std::ifstream whole(ToNativePath(folder.GamePath("whole.png")), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(folder.WriteText("cut.png", bytes.substr(0, bytes.size() / 2)));
    ASSERT_TRUE(image.LoadFile(folder.GamePath("good.png")));
    EXPECT_FALSE(image.LoadFile(folder.GamePath("cut.png")));
    EXPECT_EQ(image.Width(), 0);
    EXPECT_TRUE(image.Pixels().empty());
    EXPECT_TRUE(image.Indices().empty());
}

TEST(ImageDecode, AHeaderClaimingMorePixelsThanItsFileCanHoldIsRefused) {
    // 1000000 by 1000000 RGBA pixels announced by a 68-byte file with valid chunk checksums.
    const std::string huge(
        "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x0f\x42\x40\x00\x0f\x42\x40\x08\x06\x00\x00\x00\x5c\x6d\x38"
        "\x7d\x00\x00\x00\x0bIDAT\x78\x9c\x63\x60\x80\x00\x00\x00\x08\x00\x01\xb7\x58\x73\x95\x00\x00\x00\x00IEND"
        "\xae\x42\x60\x82",
        68);
    PngFolder folder;
    ASSERT_TRUE(folder.WriteText("huge.png", huge));
    // The counterpart of the huge file: a limit on pixels per file byte must still admit a real
    // picture that compresses this well.
    ASSERT_TRUE(folder.WriteRgb("plain.png", 1024, 1024, 0x808080));  // compresses about a thousandfold
    Image image;
    // The peak never falls, so the difference counts only growth during the load. It is read after
    // plain.png is written, to keep that buffer out of it.
    const long peakBefore = PeakMemoryKb();
    EXPECT_FALSE(image.LoadFile(folder.GamePath("huge.png")));
    // On Linux the peak is in kilobytes, so this allows 64 MB, where 10^12 pixels of four bytes
    // would need about 4 TB.
    EXPECT_LT(PeakMemoryKb() - peakBefore, 64 * 1024);  // no buffer sized by the header's claim
    EXPECT_TRUE(image.Pixels().empty());
    ASSERT_TRUE(image.LoadFile(folder.GamePath("plain.png")));
    EXPECT_EQ(image.Width(), 1024);
}

}  // namespace
