/*
 * Checks a menu's whole round trip with its layout file: loading rows into widgets, changing them,
 * and saving when the menu's life ends. The tests write a file, keep the menu in an inner block,
 * and read the file once the block has destroyed the menu. A file understood in full is saved in
 * the game's own form, while one understood only in part still loads but must stay as it was, with
 * the trouble reported by path and line. The last tests cover the menu's bookkeeping of ids,
 * counts and the current menu.
 */
#include "core/DataFault.h"
#include "frontend/menu/CMenu.h"
#include "frontend/menu/CSprite.h"
#include "frontend/menu/CTextBox.h"
#include "frontend/menu/MenuGlobals.h"
#include "tests/frontend/menu/MenuFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Layout = "Buttons\ncnt: 1\ncl\tid\tpos(x,y)\tdim(x,y)\thide\ttext\n"
                           "1\t101\t(0.40,0.55)\t(200,40)\t0\tPlay\n"
                           "\nDropDowns\ncnt: 0\ncl\tid\tpos(x,y)\tdim(x,y)\thide\tnum,list\n"
                           "\nTextBoxes\ncnt: 1\ncl\tid\tpos(x,y)\tdim(x,y)\thide\ttext\n"
                           "1\t201\t(0.30,0.30)\t(100,20)\t0\t<NONE>\n"
                           "\nSprites\ncnt: 1\ncl\tid\tpos(x,y)\tdim(x,y)\thide\tnum,list\n"
                           "0\t301\t(0.50,0.50)\t(1.50,2.00)\t0\t1,a.png\n"
                           "\nButtons3D\ncnt: 0\ncl\tid\tpos(x,y)\tdim(x,y)\thide\ttext\n"
                           "\nPlain\ncnt: 0\ncl\tid\tpos(x,y)\tdim(x,y)\thide\ttext\n"
                           "\nHeading\ncnt: 0\ncl\tid\tpos(x,y)\tdim(x,y)\thide\ttext\n"
                           "\nCheckBoxes\ncnt: 0\ncl\tid\tpos(x,y)\tdim(x,y)\thide\tnum,list\n"
                           "\nSliders\ncnt: 1\ncl\tid\tpos(x,y)\tdim(w,h)\thide\tbars\n"
                           "1\t105\t(0.30,0.70)\t(256.00,32.00)\t0\t4\n";

using MenuLoad = MenuFixture;

TEST_F(MenuLoad, WidgetsComeInScreenPixelsAndGoBackUnchanged) {
    Write("m.txt", Layout);
    {
        CMenu menu;
        ASSERT_TRUE(menu.Load(GamePath("m.txt")));
        ASSERT_EQ(4u, menu.Widgets().size());
        const CMenuWidget* button = menu.Find(101);
        ASSERT_NE(nullptr, button);
        // Positions in the file are fractions of the screen: 0.40 of 1024 is 409.6 and 0.55 of 768
        // is 422.4.
        EXPECT_FLOAT_EQ(0.40f * 1024, button->x);
        EXPECT_FLOAT_EQ(0.55f * 768, button->y);
        EXPECT_EQ("", menu.Find(201)->GetText());
        // The file holds a sprite's scale, not its pixels: 24 at a scale of 1.50 means a picture
        // 16 wide. The save has to turn the size back into 1.50 for the comparison below to hold.
        EXPECT_FLOAT_EQ(24.0f, menu.Find(301)->w) << "a sprite's size is its first picture's, scaled";
        EXPECT_EQ(1, menu.KindCount(MenuSection::Sliders));
    }
    EXPECT_EQ(Layout, Read("m.txt"));
}

TEST_F(MenuLoad, ChangesMadeAtRunTimeAreWrittenBack) {
    Write("m.txt", Layout);
    {
        CMenu menu;
        ASSERT_TRUE(menu.Load(GamePath("m.txt")));
        menu.SetHidden(101, true);
        menu.Find(201)->SetText("Kivi");
        menu.Remove(105);
        // Positions passed at run time are pixels and are saved as fractions: 512 of 1024 and 384
        // of 768 both give 0.50.
        menu.AddPlain(2, 7, "New", 512, 384, 10, 12, false);
        // The id 101 belongs to the button, so this widget is refused and must leave no trace in
        // the file.
        menu.AddPlain(2, 101, "Taken", 0, 0, 1, 1, false);
    }
    const std::string written = Read("m.txt");
    EXPECT_NE(std::string::npos, written.find("1\t101\t(0.40,0.55)\t(200,40)\t1\tPlay\n"));
    EXPECT_NE(std::string::npos, written.find("\t0\tKivi\n"));
    EXPECT_NE(std::string::npos, written.find("Plain\ncnt: 1\n"));
    EXPECT_NE(std::string::npos, written.find("2\t7\t(0.50,0.50)\t(10.00,12.00)\t0\tNew\n"));
    // A section whose last widget is gone is still written with a count of 0, as the reader needs
    // it to reach the sections after it.
    EXPECT_NE(std::string::npos, written.find("Sliders\ncnt: 0\n"));
    EXPECT_EQ(std::string::npos, written.find("Taken"));
}

TEST_F(MenuLoad, AFileThatLoadsOnlyInPartIsNeverWrittenBack) {
    // DropDowns is missing, so the text box after it is never read. A save from the widgets would
    // lose that row.
    const std::string unreadSection = "Buttons\ncnt: 1\nh\n1\t101\t(0.40,0.55)\t(200,40)\t0\tPlay\n"
                                      "TextBoxes\ncnt: 1\nh\n1\t201\t(0.30,0.30)\t(100,20)\t0\tName\n";
    const std::string longRow = "Buttons\ncnt: 1\nh\n" + std::string(600, '7') + "\n";
    for (const std::string& text : {unreadSection, longRow}) {
        Write("m.txt", text);
        {
            CMenu menu;
            ASSERT_TRUE(menu.Load(GamePath("m.txt")));
            // The added widget gives the menu something to save, so an unchanged file shows that
            // the save was held back and not merely that nothing had changed.
            menu.AddPlain(0, 9, "moved", 0, 0, 1, 1, false);
        }
        EXPECT_EQ(text, Read("m.txt"));
    }
}

// What the reader did not understand is reported and never replaced by a save of the rest.
TEST_F(MenuLoad, ALayoutNotUnderstoodIsReportedAndKept) {
    std::string twice = Layout;
    twice.replace(twice.find("1\t201\t"), 6, "1\t101\t");
    const struct {
        std::string text;
        int line;
        const char* reason;
    } cases[] = {
        {"buttons\ncnt: 1\nh\n1\t101\t(0.40,0.55)\t(200,40)\t0\tPlay\n", 1, "not spelt as the game writes it"},
        {"Buttons \ncnt: 1\nh\n1\t101\t(0.40,0.55)\t(200,40)\t0\tPlay\n", 1, "not spelt"},
        {"\tButtons\ncnt: 1\nh\n1\t101\t(0.40,0.55)\t(200,40)\t0\tPlay\n", 1, "not spelt"},
        {"a layout of another game\n", 0, "no section of a menu layout"},
        {twice, 13, "the id 101 is used before"},
        {Layout + "\na stray line\n", static_cast<int>(std::count(Layout.begin(), Layout.end(), '\n')) + 2,
         "the line belongs to no section"},
        // A line longer than a row hides no section after it, and is not lost to a save.
        {std::string(600, 'x') + "\n" + Layout, 1, "the line belongs to no section"},
    };
    for (const auto& c : cases) {
        Write("m.txt", c.text);
        {
            CMenu menu;
            ASSERT_TRUE(menu.Load(GamePath("m.txt")));
        }
        EXPECT_EQ(c.text, Read("m.txt"));
        const std::string start =
            GamePath("m.txt") + (c.line > 0 ? ":" + std::to_string(c.line) : std::string()) + ": ";
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(1, std::count_if(reported.begin(), reported.end(),
                                   [&](const std::string& text) {
                                       // Searching backwards from position 0 can match only at the
                                       // start of the text, so this tests for a prefix.
                                       return text.rfind(start, 0) == 0 && text.find(c.reason) != std::string::npos;
                                   }))
            << c.text;
    }
}

// A position or size that is no number a float holds: the widget stands where the number the text
// starts with puts it (at 0 without one), the line is told, and the file keeps what was written.
TEST_F(MenuLoad, APositionNoFloatHoldsIsToldAndTheFileKept) {
    const struct {
        const char* written;
        float read;
    } cases[] = {{"nan", 0.0f}, {"inf", 0.0f}, {"1e999", 0.0f}, {"-1e999", 0.0f}, {"abc", 0.0f}, {"0.25abc", 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        std::string text = Layout;
        // Replaces the bracket and the first number, five characters, and leaves the comma and the
        // y value. The y check below thus shows that one bad number does not spoil its neighbour.
        text.replace(text.find("(0.40,0.55)"), 5, std::string("(") + c.written);
        Write("m.txt", text);
        {
            CMenu menu;
            ASSERT_TRUE(menu.Load(GamePath("m.txt")));
            ASSERT_NE(nullptr, menu.Find(101));
            // The exact comparison is fine here, as the results are 0 or 0.25 * 1024 = 256, which
            // a float holds exactly.
            EXPECT_EQ(c.read * 1024, menu.Find(101)->x);
            EXPECT_FLOAT_EQ(0.55f * 768, menu.Find(101)->y);
            // A change that a save would write out, so the comparison after the block proves that
            // no save took place.
            menu.SetHidden(101, true);
        }
        EXPECT_EQ(text, Read("m.txt"));
        const std::string told = GamePath("m.txt") + ":4: the number " + c.written +
                                 " is none a float holds and is read as " + (c.read == 0.0f ? "0" : "0.25") +
                                 "; the layout is not saved over\n";
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(), told)) << told;
    }
}

// Each whole-number column given what is no whole number it can hold: the row's line is told, a
// sprite keeps the pictures its row names, and the file keeps what was written. A negative group or
// id is a whole number and goes back as it came.
TEST_F(MenuLoad, AWholeNumberColumnIsReadWholeOrToldAndTheFileKept) {
    // Each entry finds its column by the text around it, since a lone "1" or "0" stands in many
    // places. For bars, the text is a tab, 0, a tab and 4, so the column starts at offset 3.
    const struct {
        const char* name;
        const char* around;  // the column's text with what stands beside it
        std::size_t offset;  // where the column starts in it
        std::size_t length;
    } columns[] = {{"group", "\n1\t101\t", 1, 1},
                   {"id", "\t101\t", 1, 3},
                   {"hide", "\t0\tPlay", 1, 1},
                   {"pictures", "\t1,a.png", 1, 1},
                   {"bars", "\t0\t4\n", 3, 1}};
    // Reading stops at the first character that does not fit, so "1e3" gives 1 and "0x10" gives 0.
    // A number too large for an int is held at the largest one, 2147483647.
    const struct {
        const char* written;
        const char* readAs;  // "" for a whole number
    } values[] = {{"abc", "0"},  {"1e3", "1"}, {"99999999999", "2147483647"}, {"3x", "3"}, {"nan", "0"},
                  {"0x10", "0"}, {"-1", ""}};
    int files = 0;
    for (const auto& column : columns) {
        for (const auto& value : values) {
            SCOPED_TRACE(std::string(column.name) + " " + value.written);
            std::string text = Layout;
            const std::size_t at = text.find(column.around) + column.offset;
            text.replace(at, column.length, value.written);
            const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
            std::string told =
                std::string("the number ") + value.written + " is no whole number and is read as " + value.readAs;
            // The picture count has a message of its own for each bad value, -1 included, because
            // the items after it are read whatever the count says.
            if (std::string(column.name) == "pictures") {
                told = std::string("the count ") + value.written + " is no count; the 1 items after it are read";
            } else if (*value.readAs == '\0') {
                // Only -1 gets here. It is a whole number, but hide and bars do not accept it as
                // it stands; for group and id it is an ordinary value, and the empty text means
                // that no report is expected.
                const std::string name = column.name;
                told = name == "hide"   ? "the hide value -1 is neither 0 nor 1 and is read as 1"
                       : name == "bars" ? "the bar count -1 is negative and is read as 0"
                                        : "";
            }
            // A file of its own: each text is told once a run.
            const std::string file = "m" + std::to_string(++files) + ".txt";
            Write(file, text);
            // The list of reports grows over the run, so silence can only be checked by comparing
            // its size before and after the load.
            const std::size_t before = ReportedDataFaults().size();
            {
                CMenu menu;
                ASSERT_TRUE(menu.Load(GamePath(file)));
                ASSERT_NE(nullptr, menu.Find(301));
                EXPECT_EQ(std::vector<std::string>{"a.png"}, static_cast<const CSprite*>(menu.Find(301))->names);
            }
            // Holds for two different reasons: a reported file is not saved over, and a negative
            // group or id is saved just as it was written.
            EXPECT_EQ(text, Read(file));
            const std::vector<std::string> reported = ReportedDataFaults();
            if (told.empty()) {
                EXPECT_EQ(before, reported.size()) << reported.back();
                continue;
            }
            const std::string whole =
                GamePath(file) + ":" + std::to_string(line) + ": " + told + "; the layout is not saved over\n";
            EXPECT_EQ(1, std::count(reported.begin(), reported.end(), whole)) << whole;
        }
    }
}

// A section the game does not know is kept as read, after the game's own.
TEST_F(MenuLoad, SectionsOfOtherNamesAreWrittenBackAsRead) {
    const std::string other = "\nExtras\ncnt: 2\nkey\tvalue\nvolume\t7\nname\tKivi\n";
    const std::string empty = "\nNotes\ncnt: 0\n";
    // Ends after the button row's line feed, so the rest of the layout starts with the blank line
    // before DropDowns and another section fits in between.
    const std::string buttons = Layout.substr(0, Layout.find("\nDropDowns"));
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {Layout + other, Layout + other},
        {buttons + other + Layout.substr(buttons.size()) + empty, Layout + other + empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write("m.txt", c.text);
        {
            CMenu menu;
            ASSERT_TRUE(menu.Load(GamePath("m.txt")));
            EXPECT_EQ(4u, menu.Widgets().size());
        }
        EXPECT_EQ(c.written, Read("m.txt"));
    }
}

// Lone carriage returns end lines: such a file loads whole and is saved with its rows.
TEST_F(MenuLoad, CarriageReturnLineEndsLoadEverything) {
    std::string cr = Layout;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    Write("m.txt", cr);
    {
        CMenu menu;
        ASSERT_TRUE(menu.Load(GamePath("m.txt")));
        EXPECT_EQ(4u, menu.Widgets().size());
    }
    // Read drops carriage returns, so a file left as it was would come back as one long line.
    // Equality shows that it was saved again with line feeds.
    EXPECT_EQ(Layout, Read("m.txt"));
}

TEST_F(MenuLoad, AByteOrderMarkAndWindowsLineEndsStillLoadEverything) {
    // These three bytes are the UTF-8 byte order mark. Without being skipped they would stand
    // before "Buttons" on the first line. Read does not remove them, so the comparison at the end
    // also shows that the save leaves them out.
    std::string crlf = "\xEF\xBB\xBF";
    for (char c : Layout) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Write("m.txt", crlf);
    {
        CMenu menu;
        ASSERT_TRUE(menu.Load(GamePath("m.txt")));
        EXPECT_EQ(4u, menu.Widgets().size());
    }
    EXPECT_EQ(Layout, Read("m.txt"));
}

TEST_F(MenuLoad, AFailedLoadKeepsTheMenuAndWritesNothing) {
    {
        CMenu menu;
        menu.AddPlain(0, 3, "kept", 0, 0, 1, 1, false);
        // The file does not exist. The load must fail before it clears anything, and the menu must
        // not take the path as its own, or its end would create the file.
        EXPECT_FALSE(menu.Load(GamePath("none.txt")));
        EXPECT_NE(nullptr, menu.Find(3));
        EXPECT_FALSE(menu.IsLoaded());
    }
    EXPECT_FALSE(std::filesystem::exists(ToNativePath(GamePath("none.txt"))));
}

TEST_F(MenuLoad, LoadingTwiceLeavesOnlyTheFilesWidgets) {
    Write("m.txt", Layout);
    CMenu menu;
    ASSERT_TRUE(menu.Load(GamePath("m.txt")));
    // The second load replaces the widgets of the first; they are not added up, and their ids do
    // not clash with the ones being read.
    ASSERT_TRUE(menu.Load(GamePath("m.txt")));
    EXPECT_EQ(4u, menu.Widgets().size());
    EXPECT_EQ(1, menu.KindCount(MenuSection::Buttons));
}

TEST_F(MenuLoad, RemoveAndChangeIdKeepCountsAndKeys) {
    CMenu menu;
    // The first argument chooses between the two button sections, which are counted apart.
    menu.AddButton(true, 0, 5, "3D", 0, 0, 1, 1, false);
    menu.AddButton(false, 0, 6, "2D", 0, 0, 1, 1, false);
    EXPECT_EQ(1, menu.KindCount(MenuSection::Buttons3D));
    EXPECT_TRUE(menu.Remove(5));
    EXPECT_FALSE(menu.Remove(5));
    EXPECT_EQ(0, menu.KindCount(MenuSection::Buttons3D));
    EXPECT_EQ(1, menu.KindCount(MenuSection::Buttons));
    // The id is both the key the menu finds a widget by and a field of the widget, so both have to
    // change together.
    menu.ChangeId(6, 4);
    ASSERT_NE(nullptr, menu.Find(4));
    EXPECT_EQ(4, menu.Find(4)->id);
    EXPECT_EQ(nullptr, menu.Find(6));
    EXPECT_FALSE(menu.AddWidget(nullptr));
}

TEST_F(MenuLoad, TheLastLiveMenuIsCurrentAndTheCountFollowsThem) {
    // Counted from the value found here, so menus alive elsewhere do not matter.
    const int before = MenuCount;
    auto first = std::make_unique<CMenu>();
    auto second = std::make_unique<CMenu>();
    EXPECT_EQ(before + 2, MenuCount);
    EXPECT_EQ(second.get(), CurrentMenu);
    second.reset();
    // The current menu does not fall back to the first one, although that is still alive.
    EXPECT_EQ(nullptr, CurrentMenu);
    first.reset();
    EXPECT_EQ(before, MenuCount);
}

}  // namespace
