/*
 * Checks how a format string and its arguments become wrapped lines, with fixed metrics so that
 * widths can be counted by hand. A test sets the text, then reads the public lists back: lines
 * with their heights, and the arguments sorted by kind. Setting an equal format again changes
 * nothing, so the tables of cases lay out a fresh object for each row.
 */
#include "frontend/RichText.h"
#include "tests/frontend/FixedMetrics.h"
#include "units/SoldierType.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Eight pixels a character at the base size, 16 high; icons 16 by 16, "wide" ones 100 by 20.
class RichTextLayout : public testing::Test {
protected:
    // Declared before the text, so it is built first and outlives it.
    FixedMetrics metrics;
    RichText text;
};

TEST_F(RichTextLayout, PlainWordsWrapAfterTheirSpaces) {
    std::string words;
    for (int i = 0; i < 30; ++i) words += (i ? " " : "") + std::string(i % 3 ? "word" : "longerword");
    text.Set(words, {});
    ASSERT_GT(text.lines.size(), 2u);
    // The space at a break stays on the line it ends, so joining the lines gives the source back.
    EXPECT_EQ(words, std::accumulate(text.lines.begin(), text.lines.end(), std::string()));
    ASSERT_EQ(text.lines.size(), text.lineHeights.size());
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        std::string line = text.lines[i];
        if (i + 1 < text.lines.size()) {
            ASSERT_EQ(' ', line.back()) << i;
            line.pop_back();
            const std::string next = text.lines[i + 1];
            // The first line holds 52 characters, 416 pixels of 420. With its space and the next
            // "word" it would need 57, or 456 pixels, so the cut was due.
            EXPECT_GT(8.0f * static_cast<float>(line.size() + 1 + next.find(' ')), 420.0f) << "cut only when full";
        }
        EXPECT_LE(8.0f * static_cast<float>(line.size()), 420.0f) << line;
        EXPECT_EQ(16, text.lineHeights[i]);
    }
}

TEST_F(RichTextLayout, LinesWithoutSpacesAndCodesThatTakeNoRoomStayWhole) {
    const struct {
        std::string format;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {std::string(60, 'x'), 420, {std::string(60, 'x')}},
        {"50% off", 40, {"50% off"}},  // the space after the percent sign is a code letter
        {"50%", 40, {"50%"}},          // a lone percent sign at the end ends the text
        {"ab cd", 24, {"ab ", "cd"}},
        {"abcdefghij%t", 100, {"abcdefghij", "%t"}},
        {"abcde %i", 50, {"abcde ", "%i"}},
        {"%i", 1, {"%i"}},  // an item alone on its line stays there
    };
    for (const auto& c : cases) {
        RichText laidOut;
        laidOut.SetWidth(c.width);
        // Both arguments go to every case, and a case without their codes ignores them. The number
        // is six digits, 48 pixels: after "abcde " it passes 50 and moves down, yet alone it fits.
        laidOut.Set(c.format, {{'t', 0, "wide.png"}, {'i', 123456, ""}});
        EXPECT_EQ(c.lines, laidOut.lines) << c.format;
    }
}

TEST_F(RichTextLayout, AnIconMovingDownTakesItsHeightAlong) {
    text.SetWidth(100);
    text.Set("abcdefghij%t", {{'t', 0, "wide.png"}});
    // The first line falls back to the text's 16; the icon's 20 counts only where the icon ends
    // up.
    EXPECT_EQ((std::vector<int>{16, 20}), text.lineHeights);
}

TEST_F(RichTextLayout, TheSameFormatTwiceKeepsTheFirstArguments) {
    text.Set("Ammo %i", {{'i', 1, ""}});
    text.Set("Ammo %i", {{'i', 2, ""}});
    EXPECT_EQ(std::vector<int>{1}, text.integers);
}

TEST_F(RichTextLayout, ArgumentStringsAreReadByTheFormatsCodes) {
    // Two spaces in a row separate like one. The second %c takes no argument, as 30 and 40 still
    // reach the %i codes on either side of it, and the second %s adds no size.
    text.SetFromString("%cAmmo %i%c of %i %t %s%u%s", "4294901760  30 40 pic.png 24 99");
    EXPECT_EQ((std::vector<int>{30, 40}), text.integers);
    EXPECT_EQ(std::vector<std::string>{"pic.png"}, text.icons);
    EXPECT_EQ(std::vector<int>{24}, text.sizes);
    EXPECT_TRUE(text.soldierTypes.empty()) << "data formats carry no soldier types";
    // Written 0xAARRGGBB: opaque red in either renderer.
    EXPECT_EQ(std::vector<PackedColor>{PackColor(1, 0, 0, 1)}, text.colours);
}

TEST_F(RichTextLayout, MissingArgumentsLeaveTheListsShort) {
    text.Set("%i %t %c %f %s %u end%", {});
    EXPECT_TRUE(text.integers.empty() && text.icons.empty() && text.colours.empty());
    EXPECT_EQ(std::vector<std::string>{"%i %t %c %f %s %u end%"}, text.lines);
}

TEST_F(RichTextLayout, SoldierTypeNamesComeFromTheStatsTable) {
    // The stats table is global, so it is put back at the end. The checks in between use EXPECT,
    // as a failed ASSERT would return before that.
    const std::vector<SoldierType> saved = SoldierTypes;
    SoldierTypes.assign(2, SoldierType{});
    SoldierTypes[1].name = "nnnn";
    const struct {
        int64_t type;
        std::vector<std::string> lines;  // at 8 pixels a character "ab " leaves 16 of the 40
    } cases[] = {{1, {"ab ", "%u"}}, {0, {"ab %u"}}, {7, {"ab %u"}}};
    // Type 1 is named "nnnn", 32 pixels, and moves down. Type 0 is given no name and type 7 lies
    // past the two entries, so neither takes room.
    for (const auto& c : cases) {
        RichText typed;  // a format set again changes nothing, so each case starts fresh
        typed.SetWidth(40);
        typed.Set("ab %u", {{'u', c.type, ""}});
        EXPECT_EQ(c.lines, typed.lines) << c.type;
    }
    SoldierTypes = saved;
}

}  // namespace
