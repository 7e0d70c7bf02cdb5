// The menus' heading pictures, drawn at the screen's top-left: the tile (menu_main) frames the large
// initial that the menus centre on (90, 65), and the banner (menu_top), drawn after it, carries the
// rest of the heading from (182, 23) on a band that runs on from the tile. Together they must read as
// one word without hiding the menus' widgets or the scene.
#include "content/pictures/TextPainter.h"
#include "content/tests/ContentDir.h"
#include "content/tests/DecodedPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace content_tests {
namespace {

constexpr float InitialSize = 82.0f, InitialCentreX = 90.0f, InitialCentreY = 65.0f;
constexpr float RestX = 182.0f, RestY = 23.0f;
constexpr float LineHeight = 1.2f;  // of the size: a line's full height, descenders included
constexpr int Opaque = 200;
constexpr int InitialMargin = 6;  // of plain fill around the initial's box, clear of the rim
constexpr int BandDepth = 96;     // the band is a strip along the top, above every menu's widgets

struct Heading {
    std::string text;
    float size = 0.0f;
};

// The headings of the shipped menu layouts, each with its size (the row's height).
std::vector<Heading> ShippedHeadings() {
    std::vector<Heading> headings;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KEXO_SOURCE_DIR) + "/data/menu")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line) && line != "Heading") {}
        int count = 0;
        if (!std::getline(file, line) || std::sscanf(line.c_str(), "cnt: %d", &count) != 1) continue;
        std::getline(file, line);  // the column names
        for (int row = 0; row < count && std::getline(file, line); ++row) {
            // class, id, position, size, hidden, text
            std::vector<std::string> fields;
            for (std::size_t start = 0, tab = 0; tab != std::string::npos; start = tab + 1) {
                tab = line.find('\t', start);
                fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
            }
            float width = 0.0f;
            Heading heading;
            if (fields.size() == 6 && std::sscanf(fields[3].c_str(), "(%f,%f)", &width, &heading.size) == 2) {
                heading.text = fields[5];
                headings.push_back(heading);
            }
        }
    }
    return headings;
}

// The generated file of the face the menus write headings in.
std::string HeadingFont() { return PathOf("data\\fonts\\Zuvozovaruv.TTF").string(); }

Decoded Picture(const char* path) {
    Decoded image;
    EXPECT_TRUE(Decode(PathOf(path), image)) << path;
    return image;
}

// The alpha at a pixel of the screen's top-left, where the picture is drawn: 0 beyond the picture.
int AlphaAt(const Decoded& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height ? image.Alpha(x, y) : 0;
}

// Whether every pixel of the box [x0, x1) x [y0, y1), widened by the margin, is opaque.
bool OpaqueOver(const Decoded& image, float x0, float y0, float x1, float y1, int margin) {
    for (int y = static_cast<int>(y0) - margin; y < static_cast<int>(y1) + margin; ++y) {
        for (int x = static_cast<int>(x0) - margin; x < static_cast<int>(x1) + margin; ++x) {
            if (AlphaAt(image, x, y) <= Opaque) return false;
        }
    }
    return true;
}

TEST(MenuHeading, TheTileFramesAnyInitialAndStaysCompact) {
    const Decoded tile = Picture("data\\menu\\menu_main.png");
    content::TextPainter font(HeadingFont().c_str());
    ASSERT_TRUE(font.Ok());
    float widest = 0.0f;
    for (char capital = 'A'; capital <= 'Z'; ++capital) {
        widest = std::max(widest, font.Width(std::string(1, capital), static_cast<int>(InitialSize)));
    }
    EXPECT_TRUE(OpaqueOver(tile, InitialCentreX - widest / 2, InitialCentreY - InitialSize / 2,
                           InitialCentreX + widest / 2, InitialCentreY + InitialSize / 2, InitialMargin))
        << "an initial " << widest << " pixels wide is not framed";
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            if (tile.Alpha(x, y) == 0) continue;
            ASSERT_LT(x, 192) << "the tile reaches over the menu at (" << x << ", " << y << ")";
            ASSERT_LT(y, 160) << "the tile reaches over the menu at (" << x << ", " << y << ")";
        }
    }
}

TEST(MenuHeading, TheBandCarriesEveryShippedHeadingOnFromItsInitial) {
    const Decoded tile = Picture("data\\menu\\menu_main.png");
    const Decoded banner = Picture("data\\menu\\menu_top.png");
    content::TextPainter font(HeadingFont().c_str());
    ASSERT_TRUE(font.Ok());
    const std::vector<Heading> headings = ShippedHeadings();
    ASSERT_GE(headings.size(), 10u);
    for (const Heading& heading : headings) {
        const float end = RestX + font.Width(heading.text.substr(1), static_cast<int>(heading.size));
        const float bottom = RestY + heading.size * LineHeight;
        // The line's top lies above its tallest strokes, so the box needs no margin.
        EXPECT_TRUE(OpaqueOver(banner, RestX, RestY, end, bottom, 0)) << heading.text;
        // No gap on the way from the initial to the rest: it reads as one word.
        const int middle = static_cast<int>(RestY + heading.size * LineHeight / 2);
        for (int x = static_cast<int>(InitialCentreX); x < static_cast<int>(end); ++x) {
            ASSERT_GT(std::max(AlphaAt(tile, x, middle), AlphaAt(banner, x, middle)), Opaque)
                << heading.text << ": a gap at (" << x << ", " << middle << ")";
        }
    }
}

TEST(MenuHeading, TheBannerLeavesTheTileAndEverythingBelowItsBandClear) {
    const Decoded tile = Picture("data\\menu\\menu_main.png");
    const Decoded banner = Picture("data\\menu\\menu_top.png");
    for (int y = 0; y < banner.height; ++y) {
        for (int x = 0; x < banner.width; ++x) {
            if (banner.Alpha(x, y) == 0) continue;
            ASSERT_EQ(AlphaAt(tile, x, y), 0) << "the banner covers the tile at (" << x << ", " << y << ")";
            ASSERT_LT(y, BandDepth) << "the banner reaches down to (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
}  // namespace content_tests
