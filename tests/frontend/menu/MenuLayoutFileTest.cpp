/*
 * Checks that menu layout text turns into rows and that the rows turn back into the same text. One
 * sample text holds the nine sections in the order the writer puts them out. Read runs the reader
 * and checks its verdict on whether the text was understood as a whole, and Block cuts single
 * sections out of the sample so that tests can reorder, repeat or leave them out. Several tests
 * then pass the rows through the writer and compare with the sample, which ties both directions to
 * one format.
 */
#include "frontend/menu/MenuLayoutFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The number formats differ by section: Buttons, DropDowns and TextBoxes have whole sizes, the
// other sections have sizes with two decimals. The check box row has an empty column before its
// count. Comparison is by the exact text, so each tab and blank line here counts.
const std::string Golden = "Buttons\ncnt: 1\ncl\tid\tpos(x,y)\tdim(x,y)\thide\ttext\n"
                           "1\t101\t(0.40,0.55)\t(200,40)\t0\tPlay (now) at once\n"
                           "\nDropDowns\ncnt: 1\ncl\tid\tpos(x,y)\tdim(x,y)\thide\tnum,list\n"
                           "2\t102\t(0.10,0.20)\t(150,24)\t1\tQuality\t3,Low,Mid,High\n"
                           "\nTextBoxes\ncnt: 2\ncl\tid\tpos(x,y)\tdim(x,y)\thide\ttext\n"
                           "1\t201\t(0.30,0.30)\t(100,20)\t0\t<NONE>\n"
                           "1\t202\t(0.30,0.40)\t(100,20)\t0\tKivi\n"
                           "\nSprites\ncnt: 2\ncl\tid\tpos(x,y)\tdim(x,y)\thide\tnum,list\n"
                           "0\t301\t(0.50,0.50)\t(1.50,2.00)\t0\t2,a.png,b.png\n"
                           "0\t302\t(0.25,0.75)\t(64.00,32.00)\t0\t0\n"
                           "\nButtons3D\ncnt: 1\ncl\tid\tpos(x,y)\tdim(x,y)\thide\ttext\n"
                           "3\t303\t(0.90,0.10)\t(80.00,20.00)\t0\tSpin\n"
                           "\nPlain\ncnt: 1\ncl\tid\tpos(x,y)\tdim(x,y)\thide\ttext\n"
                           "0\t401\t(0.00,1.00)\t(10.50,12.00)\t0\tHello world\n"
                           "\nHeading\ncnt: 1\ncl\tid\tpos(x,y)\tdim(x,y)\thide\ttext\n"
                           "0\t1\t(0.00,0.00)\t(40.00,40.00)\t0\tOptions\n"
                           "\nCheckBoxes\ncnt: 1\ncl\tid\tpos(x,y)\tdim(x,y)\thide\tnum,list\n"
                           "1\t601\t(0.20,0.80)\t(300.00,30.00)\t0\t\t2,On,Off\n"
                           "\nSliders\ncnt: 1\ncl\tid\tpos(x,y)\tdim(w,h)\thide\tbars\n"
                           "1\t105\t(0.30,0.70)\t(256.00,32.00)\t0\t4\n";

// A false verdict does not mean no rows: what was read before or around the trouble is still
// returned, and the callers check it.
std::vector<MenuLayoutRow> Read(const std::string& text, bool expectWhole = true) {
    std::vector<MenuLayoutRow> rows;
    EXPECT_EQ(expectWhole, ReadMenuLayout(text, rows));
    return rows;
}

// The section block of the golden text that starts at the name line.
std::string Block(const std::string& name) {
    // The line feed is part of the search so that "Buttons" does not stop at "Buttons3D".
    const std::size_t start = Golden.find(name + "\n");
    // A block runs to the blank line after its last row. Sliders has none after it, so it runs to
    // the end of the text. Either way the result ends with one blank line, and blocks can be
    // joined in any order.
    const std::size_t end = Golden.find("\n\n", start);
    return Golden.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start) + "\n";
}

TEST(MenuLayoutFile, AWrittenFileReadsAndWritesBackUnchanged) {
    const std::vector<MenuLayoutRow> rows = Read(Golden);
    // Rows follow the sections in file order: 0 is the button, 1 the drop-down, 2 and 3 the text
    // boxes, 4 and 5 the sprites, 6 the 3D button and 10 the slider.
    ASSERT_EQ(11u, rows.size());
    EXPECT_EQ("Play (now) at once", rows[0].text);
    EXPECT_EQ((std::vector<std::string>{"Low", "Mid", "High"}), rows[1].items);
    EXPECT_TRUE(rows[1].hidden);
    EXPECT_EQ("", rows[2].text) << "an empty text box reads back empty";
    EXPECT_EQ(MenuSection::Buttons3D, rows[6].section);
    EXPECT_EQ(4, rows[10].bars);
    EXPECT_FLOAT_EQ(0.7f, rows[10].y);
    EXPECT_EQ(Golden, WriteMenuLayout(rows));
}

TEST(MenuLayoutFile, SectionsAreFoundWhereverTheyStand) {
    const char* names[] = {"Buttons", "DropDowns", "TextBoxes",  "Sprites", "Buttons3D",
                           "Plain",   "Heading",   "CheckBoxes", "Sliders"};
    std::string reversed;
    for (int i = 8; i >= 0; --i) reversed += Block(names[i]);
    // The writer uses its own section order, not the order read, so the reversed text comes back
    // as the sample.
    EXPECT_EQ(Golden, WriteMenuLayout(Read(reversed)));
    // A line outside every section does not stop the reading, but the file is not read whole: a
    // write-back would lose the line.
    EXPECT_EQ(Golden, WriteMenuLayout(Read("a line outside every section\n" + reversed, false)));
}

TEST(MenuLayoutFile, CarriageReturnsAndALastRowWithoutLineFeedRead) {
    std::string crlf;
    for (char c : Golden) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(Golden, WriteMenuLayout(Read(crlf)));
    // Buttons last in the file, its row unended: every section before it is still read.
    const std::string buttons = Block("Buttons");
    // The blank line that ends the Buttons block goes with it, so the rest starts at DropDowns.
    // The line feed added between them makes the blank line before the moved block.
    std::string moved = Golden.substr(buttons.size()) + "\n" + buttons;
    moved.erase(moved.find_last_not_of('\n') + 1);
    EXPECT_EQ(Golden, WriteMenuLayout(Read(moved)));
}

// Sections are expected in the sample's order without gaps: Buttons and TextBoxes without
// DropDowns gives only the button row. A bare "Buttons" at the end of the text is enough to count
// as present, so that case gives its 1 + 2 other rows. Fewer rows than the count says still read
// as whole, while a second Buttons section, a cut or overlong row, or a count with other
// characters does not.
TEST(MenuLayoutFile, AMissingSectionEndsTheReadingAndMarksTheRestAsPassedOver) {
    struct Case {
        std::string text;
        std::size_t rows;
        bool whole;
    } cases[] = {
        {Block("Buttons"), 1, true},
        {Block("Heading"), 0, false},
        {Block("Buttons") + Block("TextBoxes"), 1, false},
        {std::string(600, 'x') + "\n" + Block("Buttons"), 1, false},
        {Block("Buttons") + Block("Buttons"), 1, false},
        {Block("DropDowns") + Block("TextBoxes") + "Buttons", 3, true},
        {"", 0, true},
        {Block("Buttons") + "DropDowns\ncnt: 12345678901234567890\nheader\n", 1, false},
        {"Buttons\ncnt: 2\nh\n1\t2\n", 0, false},
        {"Buttons\ncnt: 1\nh\n" + std::string(600, '1') + "\n", 0, false},
        {"Buttons\ncnt: 9\nh\n1\t2\t(0,0)\t(1,1)\t0\tA\n", 1, true},
        // A count the write-back would not give back as written.
        {"Buttons\ncnt: 1x\nh\n1\t2\t(0,0)\t(1,1)\t0\tA\n", 1, false},
        {"Buttons\ncnt: 1e3\nh\n1\t2\t(0,0)\t(1,1)\t0\tA\n", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.rows, Read(c.text, c.whole).size());
    }
}

TEST(MenuLayoutFile, TextColumnsKeepParenthesesButStopAtCommas) {
    // The empty DropDowns section is needed, since without it the reading would end before
    // TextBoxes. Button text keeps its leading space and parentheses; text box text is cut at the
    // parenthesis as well as at the comma.
    const std::string text = "Buttons\ncnt: 2\nh\n"
                             "1\t1\t(0,0)\t(1,1)\t0\t (a b)\n"
                             "1\t2\t(0,0)\t(1,1)\t0\tone,two\n"
                             "DropDowns\ncnt: 0\nh\n"
                             "TextBoxes\ncnt: 2\nh\n"
                             "1\t3\t(0,0)\t(1,1)\t0\tname(x)\n"
                             "1\t4\t(0,0)\t(1,1)\t0\tname,x\n";
    const std::vector<MenuLayoutRow> rows = Read(text);
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ(" (a b)", rows[0].text);
    EXPECT_EQ("one", rows[1].text);
    EXPECT_EQ("name", rows[2].text);
    EXPECT_EQ("name", rows[3].text);
}

TEST(MenuLayoutFile, NumbersReadByTheirLeadingPartAndWriteRounded) {
    // A size or position no float holds is read as 0, and the text is not read whole.
    const std::vector<MenuLayoutRow> rows = Read("Buttons\ncnt: 1\nh\n"
                                                 "12ab\t x7\t(0.123,0.456)\t(100.6,nan)\t5\tGo\n",
                                                 false);
    // The id " x7" has no leading digits and gives 0, and the hide value 5 counts as hidden.
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(12, rows[0].group);
    EXPECT_EQ(0, rows[0].id);
    EXPECT_EQ(0.0f, rows[0].h) << "only finite numbers are taken";
    const std::vector<MenuLayoutRow> huge = Read("Buttons\ncnt: 1\nh\n1\t2\t(1e300,-1e39)\t(1,1)\t0\tA\n", false);
    ASSERT_EQ(1u, huge.size());
    EXPECT_EQ(0.0f, huge[0].x) << "beyond a float's range";
    EXPECT_EQ(0.0f, huge[0].y);
    EXPECT_TRUE(rows[0].hidden);
    // Written back, 0.456 becomes 0.46, the width 100.6 becomes 101, and hide becomes 1.
    const std::string written = WriteMenuLayout(rows);
    EXPECT_NE(std::string::npos, written.find("12\t0\t(0.12,0.46)\t(101,0)\t1\tGo\n")) << written;
}

}  // namespace
