#include "content/tests/ContentDir.h"
#include "content/tests/DecodedPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace content_tests {
namespace {

bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

TEST(Images, EveryPictureDecodesWithPowerOfTwoSides) {
    const auto files = FilesWithExtension(".png");
    EXPECT_GT(files.size(), 100u);
    for (const auto& file : files) {
        Decoded image;
        ASSERT_TRUE(Decode(file, image)) << file;
        EXPECT_TRUE(IsPowerOfTwo(image.width) && IsPowerOfTwo(image.height)) << file;
    }
}

// The right-most opaque column of a picture, plus one; 0 when it shows nothing.
int InkRight(const Decoded& image) {
    int right = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.Alpha(x, y) > 0) right = std::max(right, x + 1);
    return right;
}

// A row of option boxes draws each picture at its size over 16 times its size, the box centred half
// the box's width from the item's left and the check mark a quarter further right; the item's label
// starts 5 pixels past the box's width. Neither picture may reach into the label.
TEST(Images, TheOptionBoxAndItsMarkEndBeforeTheirLabel) {
    Decoded box;
    Decoded mark;
    ASSERT_TRUE(Decode(PathOf("data\\menu\\checkbox.png"), box));
    ASSERT_TRUE(Decode(PathOf("data\\menu\\checkmark.png"), mark));
    const float boxWidth = static_cast<float>(box.width);
    const float labelLeft = boxWidth + 5.0f;
    const auto drawnRight = [](const Decoded& picture, float centre) {
        const float scale = static_cast<float>(picture.width) / 16.0f;
        return centre + (static_cast<float>(InkRight(picture)) - static_cast<float>(picture.width) / 2.0f) * scale;
    };
    EXPECT_LE(drawnRight(box, boxWidth / 2.0f), labelLeft);
    EXPECT_LE(drawnRight(mark, boxWidth * 0.75f), labelLeft);
}

// Pictures drawn over the scene need transparent surroundings; interface pictures are also
// keyed on opaque black, so their transparent parts must be black as well.
void ExpectTransparentSurroundings(const char* path, bool black) {
    Decoded image;
    ASSERT_TRUE(Decode(PathOf(path), image)) << path;
    EXPECT_EQ(image.channels, 4) << path;
    const unsigned char* corner = image.rgba.data();
    EXPECT_EQ(corner[3], 0) << path << ": the corner is not transparent";
    if (black) {
        EXPECT_EQ(corner[0] + corner[1] + corner[2], 0) << path << ": the transparent corner is not black";
    }
    bool anyOpaque = false;
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        anyOpaque = anyOpaque || image.rgba[i] > 200;
    }
    EXPECT_TRUE(anyOpaque) << path << " shows nothing";
}

TEST(Images, InterfaceAndEffectPicturesHaveTransparentSurroundings) {
    for (const char* path : {"data\\ui\\target.png", "data\\ui\\x_cross.png", "data\\ui\\ally_mg.png",
                             "data\\ui\\head_piece.png", "data\\ui\\circle_big.png", "data\\menu\\checkmark.png"}) {
        ExpectTransparentSurroundings(path, true);
    }
    for (const char* path : {"data\\particles\\flame.png", "data\\particles\\light.png", "data\\particles\\cloud.png",
                             "data\\misc\\grass\\grass1.png", "data\\pr_models\\tree.png"}) {
        ExpectTransparentSurroundings(path, false);
    }
    for (const char* particle :
         {"bolt_glow", "bolt_core", "mgstreak", "mgflash", "core", "spark4", "blade", "circle", "ball2", "ball"}) {
        ExpectTransparentSurroundings(("data\\particles\\" + std::string(particle) + ".png").c_str(), false);
    }
}

// The framed box puts each piece's origin on its outer side: transparent beyond the rim, an opaque
// rim, then the inside's faint fill.
TEST(Images, BoxPiecesHaveTheirRimOnTheOuterSide) {
    struct Case {
        const char* path;
        int outsideX, outsideY, rimX, rimY, insideX, insideY;
    };
    const Case cases[] = {{"data\\menu\\boxpiece1.png", 32, 0, 32, 4, 32, 40},
                          {"data\\menu\\boxpiece2.png", 0, 32, 4, 32, 40, 32},
                          {"data\\menu\\boxpiece3.png", 1, 1, 4, 63, 50, 50}};
    for (const Case& c : cases) {
        Decoded image;
        ASSERT_TRUE(Decode(PathOf(c.path), image)) << c.path;
        EXPECT_EQ(image.Alpha(c.outsideX, c.outsideY), 0) << c.path;
        EXPECT_GT(image.Alpha(c.rimX, c.rimY), 200) << c.path;
        EXPECT_NEAR(image.Alpha(c.insideX, c.insideY), 0x33, 4) << c.path;
    }
}

// The waiting arrow (10 pixels either side of its axis) stands half the picture's width right of the
// centre of the 450-pixel dialogue box.
TEST(Images, TheDialogueBoxPictureKeepsTheWaitingArrowInsideTheBox) {
    Decoded image;
    ASSERT_TRUE(Decode(PathOf("data\\ui\\dialog_box.png"), image));
    EXPECT_LE(image.width / 2 + 10, 225);
}

TEST(Images, VolumeListsNameSameSizedSlicesInPowerOfTwoCount) {
    for (const char* list : {"data\\models\\land\\landtest.t3d", "data\\models\\land\\landtest-s0.t3d",
                             "data\\models\\land\\landtest-s1.t3d", "data\\models\\land\\landtest_norm.t3d"}) {
        std::istringstream lines(ReadWhole(PathOf(list)));
        std::string line;
        int count = 0;
        int width = 0;
        int height = 0;
        while (std::getline(lines, line) && !line.empty()) {
            Decoded slice;
            ASSERT_TRUE(Decode(PathOf(list).parent_path() / line, slice)) << list << ": " << line;
            if (count == 0) {
                width = slice.width;
                height = slice.height;
            }
            EXPECT_EQ(slice.width, width) << line;
            EXPECT_EQ(slice.height, height) << line;
            EXPECT_GT(slice.channels, 1) << line;
            ++count;
        }
        EXPECT_TRUE(IsPowerOfTwo(count)) << list << " lists " << count << " slices";
    }
}

}  // namespace
}  // namespace content_tests
