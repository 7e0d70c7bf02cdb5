/*
 * Checks how the HUD's pick-up feed and its prompts get their wording from a text file in which a
 * key line is followed by its text line. The fixture fills the global weapon, grenade and vehicle
 * tables from the shipped stats and then loads the shipped texts, so a test starts from complete
 * wording and may overwrite entries or load another file on top. Faults are looked up by their
 * text or path in the list that ReportedDataFaults returns. The line parser is tested without the
 * fixture, as it needs no tables.
 */
#include "frontend/HudMessages.h"

#include "core/DataFault.h"
#include "frontend/InterfaceColor.h"
#include "tests/SourceRoot.h"
#include "units/VehicleType.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

class HudMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string stats = std::string(SourceRoot) + "/data/stats/";
        // The type tables are globals, so they are emptied both here and in TearDown; entries left
        // by one test would otherwise reach the next.
        WeaponTypes.clear();
        GrenadeTypes.clear();
        VehicleTypes.clear();
        // A failed load ends SetUp at once and the test body is not run, so no test works on
        // half-filled tables.
        ASSERT_TRUE(LoadWeaponStats(stats + "weapons.txt"));
        ASSERT_TRUE(LoadGrenadeStats(stats + "grenades.txt"));
        ASSERT_TRUE(LoadVehicleStats(stats + "vehicles.txt"));
        // The texts come last because the tables give the keys that are looked up in the file.
        messages.LoadTexts(std::string(SourceRoot) + "/data/dialogue/ui.txt");
    }
    void TearDown() override {
        WeaponTypes.clear();
        GrenadeTypes.clear();
        VehicleTypes.clear();
    }

    HudMessages messages;
};

}  // namespace

// A quote that is never closed runs to the end of the line and leaves no argument; a line without
// quotes gives two empty strings. After the closing quote the spaces are skipped and a single word
// is taken, so the line with "Two" yields "words" and drops "after".
TEST(UiTextTest, TheFormatIsTheQuotedRunAndTheArgumentTheNextWord) {
    const struct {
        const char* line;
        const char* format;
        const char* arguments;
    } cases[] = {
        {"\"Press %c here%c\" 4294955008", "Press %c here%c", "4294955008"},
        {"\"No word\"", "No word", ""},
        {"\"Two\"   words after", "Two", "words"},
        {"\"Unclosed", "Unclosed", ""},
        {"no quotes at all", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const UiText entry = HudMessages::ParseTextLine(c.line);
        EXPECT_EQ(c.format, entry.format) << c.line;
        EXPECT_EQ(c.arguments, entry.arguments) << c.line;
    }
}

TEST_F(HudMessagesTest, TheShippedFileHoldsEveryKey) {
    ASSERT_EQ(7u, messages.pickupTexts.size());
    ASSERT_EQ(8u, messages.ammoTexts.size());
    ASSERT_EQ(2u, messages.vehicleTexts[0].size());
    ASSERT_EQ(3u, messages.vehicleTexts[1].size());
    // at() throws when there is no entry 0, so an empty table fails the test instead of being read
    // out of bounds.
    std::vector<const UiText*> all = {&messages.scrapTexts.at(0), &messages.otherTexts.at(0)};
    for (const auto* table :
         {&messages.pickupTexts, &messages.ammoTexts, &messages.vehicleTexts[0], &messages.vehicleTexts[1]}) {
        for (const UiText& entry : *table) {
            all.push_back(&entry);
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_FALSE(all[i]->format.empty()) << i;
    }
    // The sizes alone would not notice rows in the wrong order; this pins the text for seat 2 of
    // vehicle type 1.
    EXPECT_NE(std::string::npos, messages.vehicleTexts[1][2].format.find("gunner"));
}

TEST_F(HudMessagesTest, AMissingFileOrKeyLeavesEmptyTexts) {
    const std::string path = ::testing::TempDir() + "ui_partial.txt";
    {
        std::ofstream file(path);
        // The file has two kinds of gap: it ends straight after the key Pickup Blaster, and it has
        // no Scrap Soldier key. The fixture has already loaded the shipped texts, so the empty
        // strings expected below also show that a load wipes what an earlier one left.
        file << "Other\n\"Take over\" 7\nPickup Blaster\n";
    }
    messages.LoadTexts(path);
    EXPECT_EQ("Take over", messages.otherTexts[0].format);
    EXPECT_EQ("7", messages.otherTexts[0].arguments);
    EXPECT_EQ("", messages.pickupTexts[0].format);
    EXPECT_EQ("", messages.scrapTexts[0].format);
    // Even when the file cannot be opened the table keeps its seven rows, so an index that was
    // valid before stays valid and finds an empty text.
    messages.LoadTexts(path + ".none");
    EXPECT_EQ(7u, messages.pickupTexts.size());
    EXPECT_EQ("", messages.otherTexts[0].format);
    std::remove(path.c_str());

    // Each text the display will lack is reported with its key, and a missing file once.
    const std::vector<std::string> reported = ReportedDataFaults();
    for (const std::string& text :
         {path + ": \"Pickup Blaster\": the file ends before the key's text line; its text is empty\n",
          path + ": \"Scrap Soldier\": the key is not in the file; its text is empty\n",
          path + ".none: the file cannot be opened; every message and prompt is empty\n"}) {
        // Exactly one match is wanted, which catches a fault told twice as well as one not told.
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(), text)) << text;
    }
}

// A prompt's colour is a whole number from 0 to 0xFFFFFFFF: anything else is told with its key and the
// prompt drawn in white there, not in what the C library makes of the word.
TEST_F(HudMessagesTest, APromptColourThatIsNoPackedColourIsToldAndLeftOut) {
    const struct {
        const char* word;
        bool colour;
    } cases[] = {{"nan", false},  {"-1", false},        {"1e20", false}, {"4294967296", false},
                 {"0x10", false}, {"4294955008", true}, {"0", true},     {"4294967295", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // The case's index goes into the file name and so into the fault text, which keeps one
        // case's fault from being counted for another. The subtraction needs c to be a reference
        // into the array, not a copy.
        const std::string path = ::testing::TempDir() + "ui_colour_" + std::to_string(&c - cases) + ".txt";
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before LoadTexts opens it.
        std::ofstream(path) << "Pickup Blaster\n\"Press %cBlaster%c\" " << c.word << "\n";
        messages.LoadTexts(path);
        messages.ShowPickupPrompt(0);
        ASSERT_TRUE(messages.HasPrompt());
        const std::vector<PackedColor>& colours = messages.prompt.front().text.colours;
        // Only the chosen arm is evaluated, so stoull is not given "nan", on which it would throw.
        // 4294955008 becomes 0xFFFFD000; 4294967296 is one more than 32 bits hold and must be
        // refused, not wrapped to 0.
        const std::vector<PackedColor> expected =
            c.colour ? std::vector<PackedColor>{ColorFromArgb(static_cast<uint32_t>(std::stoull(c.word)))}
                     : std::vector<PackedColor>{};
        EXPECT_EQ(colours, expected);
        const std::string told = path + ": \"Pickup Blaster\": the colour " + c.word +
                                 " is no packed colour (a whole number from 0 to 4294967295); the text is drawn in "
                                 "white there\n";
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(std::count(reported.begin(), reported.end(), told), c.colour ? 0 : 1);
        std::remove(path.c_str());
    }
}

// The shipped texts of both control sets name every key the tables give: nothing to report.
TEST_F(HudMessagesTest, TheShippedFilesHoldEveryKeyWithoutAFault) {
    for (const char* name : {"ui.txt", "ui_pad.txt"}) {
        const std::string path = std::string(SourceRoot) + "/data/dialogue/" + name;
        messages.LoadTexts(path);
        // With position 0 rfind can match only at the very start, so a result of 0 means the fault
        // is about this file; faults told about other files are passed over.
        for (const std::string& text : ReportedDataFaults()) EXPECT_NE(0u, text.rfind(path, 0)) << text;
    }
}

TEST_F(HudMessagesTest, PickUpsOfOneKindMergeIntoOneMessageAtTheEnd) {
    messages.ammoTexts[1] = {"Got %i round", ""};
    messages.scrapTexts[0] = {"Got %i piece", ""};
    // The ammo message is older than the piece message here, yet ends up behind it: merging moves
    // it to the end and totals 30 + 20 + 10 = 60. The plural "s" is added once, not with each
    // merge.
    messages.AddAmmo(30, 1);
    messages.AddPiece(4);
    messages.Update(4.0f);
    messages.AddAmmo(20, 1);
    messages.AddAmmo(10, 1);
    ASSERT_EQ(2u, messages.feed.size());
    EXPECT_EQ(HudMessages::PieceKind, messages.feed.front().kind);
    EXPECT_EQ("Got %i piece", messages.feed.front().text.format);
    const HudMessage& ammo = messages.feed.back();
    EXPECT_EQ(60, ammo.count);
    EXPECT_EQ("Got %i rounds", ammo.text.format);
    EXPECT_EQ(std::vector<int>{60}, ammo.text.integers);
    // The piece message is now 5.5 seconds old and gone. The ammo message began even earlier, but
    // its last merge restarted its time, so it lasts until the next step makes it 5.1.
    messages.Update(1.5f);
    ASSERT_EQ(1u, messages.feed.size());
    messages.Update(3.6f);
    EXPECT_TRUE(messages.feed.empty());
    // Valid ammo types are 0 to 7, one for each text; 8 and -1 must add nothing.
    messages.AddAmmo(5, 8);
    messages.AddAmmo(5, -1);
    EXPECT_TRUE(messages.feed.empty());
}

TEST_F(HudMessagesTest, PromptsTakeTheirEntryOrClearForOnesThatDoNotExist) {
    const struct {
        int vehicleType;
        int seat;
        const UiText* expected;
    } cases[] = {
        {0, 1, &messages.vehicleTexts[0][1]},
        {1, 2, &messages.vehicleTexts[1][2]},
        {0, 2, nullptr},
        {1, -1, nullptr},
        {2, 0, nullptr},
    };
    for (const auto& c : cases) {
        // A prompt is put up before each case, so having none afterwards proves that the call
        // cleared it. Type 0 has seats 0 and 1, type 1 has seats 0 to 2, and there is no type 2.
        messages.ShowScrapPrompt(0);
        messages.ShowVehiclePrompt(c.vehicleType, c.seat);
        ASSERT_EQ(c.expected != nullptr, messages.HasPrompt()) << c.vehicleType << " " << c.seat;
        if (c.expected) {
            EXPECT_EQ(c.expected->format, messages.prompt.front().text.format);
            EXPECT_EQ(18, messages.prompt.front().text.size);
        }
    }
    // Index 7 is one past the last of the seven pickup texts.
    messages.ShowPickupPrompt(7);
    EXPECT_FALSE(messages.HasPrompt());
    messages.ShowPickupPrompt(2);
    ASSERT_EQ(1u, messages.prompt.size());
    EXPECT_NE(std::string::npos, messages.prompt.front().text.format.find("Rocket Launcher"));
    messages.ClearPrompt();
    EXPECT_FALSE(messages.HasPrompt());
}
