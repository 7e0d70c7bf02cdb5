#include <gtest/gtest.h>

#include "render/Font.h"
#include "render/Text.h"
#include "render/TextLayout.h"
#include "render/TextLog.h"
#include "render/UiGlobals.h"

namespace {

// A proportional fake: every glyph is 8 pixels wide at a pixel height of 16, so a glyph of size 16
// advances 8 pixels; 'W' is twice as wide.
Font FakeFont() {
    Font font;
    font.pixelHeight = 16;
    for (int& width : font.widths) width = 8;
    font.widths[static_cast<int>('W')] = 16;
    return font;
}

constexpr TextMetrics Plain{16.0f, 0.5f, 0.0f};

TEST(FontSizes, CellsAndPixelHeights) {
    struct Case {
        float size;
        int cell;
        int pixelHeight;
    };
    const Case cases[] = {{10, 16, 10}, {12, 16, 12}, {14, 16, 14},  {20, 16, 16},
                          {24, 32, 32}, {48, 64, 64}, {100, 64, 64}, {3, 16, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(FontCellSize(c.size), c.cell) << c.size;
        EXPECT_EQ(FontPixelHeight(c.size), c.pixelHeight) << c.size;
    }
    EXPECT_EQ(Font::Get("", 1.5f, false), nullptr);
    EXPECT_EQ(Font::Get(std::string(31, 'a'), 16.0f, false), nullptr);
}

TEST(TextLayout, WrapsAfterTheLastSpaceOrBeforeTheCharacterThatReachesTheWidth) {
    const Font font = FakeFont();
    const TextMetrics wrapped{16.0f, 0.5f, 60.0f};  // seven and a half glyphs
    struct Case {
        const char* text;
        const char* first;
        int consumed;
        float width;
    };
    const Case cases[] = {
        {"abcd efgh", "abcd ", 5, 60.0f},      // the second word passes the width
        {"abcdefghijk", "abcdefg", 7, 60.0f},  // no space: before the eighth character
        {"ab\ncd", "ab", 3, 16.0f},            // the newline is consumed
        {"a\tb", "ab", 3, 16.0f},              // control characters are skipped
        {"WWWW", "WWW", 3, 60.0f},
    };
    for (const Case& c : cases) {
        const LaidOutLine line = LayoutLine(c.text, {}, 0, false, font, wrapped);
        EXPECT_EQ(line.text, c.first) << c.text;
        EXPECT_EQ(line.consumed, c.consumed) << c.text;
        EXPECT_FLOAT_EQ(line.width, c.width) << c.text;
    }
    const LaidOutLine second = LayoutLine("abcd efgh", {}, 5, false, font, wrapped);
    EXPECT_EQ(second.text, "efgh");
    EXPECT_EQ(second.consumed, 4);

    // A glyph wider than the wrap width still makes progress, one per line.
    const TextMetrics narrow{16.0f, 0.5f, 4.0f};
    EXPECT_EQ(LayoutLine("abc", {}, 0, false, font, narrow).consumed, 1);
    EXPECT_EQ(LayoutLine("abc", {}, 1, false, font, narrow).text, "b");
}

TEST(TextLayout, FixedWidthAdvanceAndMeasuredHeight) {
    Font font = FakeFont();
    font.fixedWidth = true;
    const TextMetrics fixed{20.0f, 0.75f, 0.0f};
    EXPECT_FLOAT_EQ(LayoutLine("WWi", {}, 0, false, font, fixed).width, 45.0f);
    const Font proportional = FakeFont();
    EXPECT_FLOAT_EQ(MeasureLines("ab\ncde", proportional, Plain).width, 24.0f);
    EXPECT_FLOAT_EQ(MeasureLines("ab\ncde", proportional, Plain).height, 32.0f);
    EXPECT_FLOAT_EQ(MeasureLines("ab\n", proportional, Plain).height, 16.0f);
    EXPECT_FLOAT_EQ(MeasureLines("ab\n\ncd", proportional, Plain).height, 48.0f);
    EXPECT_FLOAT_EQ(MeasureLines("", proportional, Plain).height, 0.0f);
}

TEST(TextLayout, ColourMarkersAtTheirPositions) {
    const Font font = FakeFont();
    const std::vector<ColorRun> runs = {{0, 0xFF112233}, {2, 0x80445566}};
    const LaidOutLine line = LayoutLine("abcd", runs, 0, true, font, Plain);
    ASSERT_EQ(line.text.size(), 4u + 2 * ColourMarkerLength);
    EXPECT_EQ(line.text[0], ColourMarker);
    EXPECT_EQ(ReadColourMarker(line.text, 0), 0xFF112233u);
    EXPECT_EQ(line.text.substr(5, 2), "ab");
    EXPECT_EQ(ReadColourMarker(line.text, 7), 0x80445566u);
    EXPECT_EQ(static_cast<unsigned char>(line.text[8]), 0x80u);  // alpha first, then blue
    EXPECT_EQ(static_cast<unsigned char>(line.text[9]), 0x66u);
    // A line starting after a run skips it; the width ignores the markers.
    const LaidOutLine later = LayoutLine("abcd", runs, 3, true, font, Plain);
    EXPECT_EQ(later.text, "d");
    EXPECT_FLOAT_EQ(line.width, 32.0f);
}

TEST(TextRuns, SetColorSetStringAppendAndCopyStyle) {
    Text text;
    EXPECT_EQ(text.GlyphSize(), 16.0f);
    text.SetColor(0xFF0000FF);
    text.SetColor(0xFF00FF00);  // the same length: replaced
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_EQ(text.Runs()[0].colour, 0xFF00FF00u);
    text.SetString("abc");
    text.SetColor(0xFFFF0000);
    ASSERT_EQ(text.Runs().size(), 2u);
    EXPECT_EQ(text.Runs()[1].position, 3);

    Text tail("de");
    tail.SetColor(0xFF123456);  // a run at its end, 2
    Text other;
    other.SetColor(0xFF0000AA);
    other.SetString("xy");
    text.Append(other);  // the run at 3 gives way to other's run at 0, moved to 3
    ASSERT_EQ(text.Runs().size(), 2u);
    EXPECT_EQ(text.Runs()[1].position, 3);
    EXPECT_EQ(text.Runs()[1].colour, 0xFF0000AAu);
    EXPECT_EQ(text.AsString(), "abcxy");

    text.SetString("new");  // only the run at 0 is kept
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_EQ(text.Runs()[0].position, 0);

    Text styled("s");
    styled.SetPosition(5, 6);
    styled.SetFont("VavadUvavu");
    EXPECT_EQ(styled.Face(), "vavaduvavu");
    text.CopyStyle(styled);  // no runs there: this keeps its run at 0
    EXPECT_EQ(text.X(), 5.0f);
    EXPECT_EQ(text.Face(), "vavaduvavu");
    EXPECT_EQ(text.Runs().size(), 1u);
    Text joined = text.Concat(tail);
    EXPECT_EQ(joined.AsString(), "newde");
    EXPECT_EQ(joined.Runs().back().position, 5);
    text.Clear();
    EXPECT_TRUE(text.Runs().empty());
}

TEST(TextLog, KeepsTheNewestLinesAndPlacesThemFromTheBottom) {
    TextLog log(10, 20, 200, 100, 3, 16, "", false, 0.5f);
    for (const char* line : {"one", "two", "three", "four", "five"}) log.AddLine(Text(line));
    ASSERT_EQ(log.LineCount(), 3u);
    Text oldest = log.Line(0);
    EXPECT_EQ(oldest.AsString(), "three");
    log.SetScroll(7.0f);
    EXPECT_EQ(log.GetScroll(), 1.0f);

    // Five lines of 30 in a box of 100 from y = 0: the newest three and a part of the second.
    std::vector<float> tops;
    VisibleRange range = PlaceLogLines({30, 30, 30, 30, 30}, 0, 100, 1.0f, tops);
    EXPECT_EQ(range.first, 1);
    EXPECT_EQ(range.last, 4);
    EXPECT_FLOAT_EQ(tops[4], 70.0f);
    EXPECT_FLOAT_EQ(tops[1], -20.0f);
    range = PlaceLogLines({30, 30, 30, 30, 30}, 0, 100, 0.0f, tops);  // scrolled to the oldest
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.last, 3);
    EXPECT_FLOAT_EQ(tops[0], 0.0f);
    range = PlaceLogLines({0, 0}, 0, 100, 1.0f, tops);  // nothing overlaps
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.last, 0);
}

TEST(SplitSeconds, TakesEachUnitAskedForInTurn) {
    int days = -1, hours = -1, minutes = -1, seconds = -1;
    SplitSeconds(86400 + 3600 + 60 + 1, &days, &hours, &minutes, &seconds);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(hours, 1);
    EXPECT_EQ(minutes, 1);
    EXPECT_EQ(seconds, 1);
    SplitSeconds(7200, nullptr, &hours, &minutes, &seconds);
    EXPECT_EQ(hours, 2);
    EXPECT_EQ(minutes, 0);
    EXPECT_EQ(seconds, 0);
    SplitSeconds(90000, nullptr, &hours, nullptr, nullptr);  // no days: 25 hours
    EXPECT_EQ(hours, 25);
}

}  // namespace
