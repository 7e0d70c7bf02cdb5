/*
 * Checks the campaign menu's rules and its mission table reader as plain functions, without
 * building a menu or a device. The CampaignRules tests run small tables of inputs and expected
 * answers through the text, slider, list number and slot place rules. The MissionData tests parse
 * text from string streams, whole and damaged, and then the shipped table, so the source tree must
 * be present when they run.
 */
#include "frontend/CampaignRules.h"
#include "frontend/MissionData.h"
#include "frontend/SlayerClock.h"
#include "tests/SourceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(CampaignRules, ProgressTextSplitsHoursMinutesSeconds) {
    struct Case {
        float seconds;
        const char* expected;
    };
    // 3725 s is 1 h (3600), 2 min (120) and 5 s, written without zero padding. Hours do not roll
    // over into days, so 90000 s reads 25, and a negative time counts as 0.
    const Case cases[] = {{3725.0f, "Complete: 12.5\nPlay Time: 1 : 2 : 5"},
                          {0.0f, "Complete: 12.5\nPlay Time: 0 : 0 : 0"},
                          {90000.0f, "Complete: 12.5\nPlay Time: 25 : 0 : 0"},
                          {-4.0f, "Complete: 12.5\nPlay Time: 0 : 0 : 0"}};
    for (const Case& c : cases) EXPECT_EQ(CampaignRules::ProgressText(12.5f, c.seconds), c.expected) << c.seconds;
}

TEST(CampaignRules, SliderPointsAreHeldToFiftyAndNeverNegative) {
    struct Case {
        std::array<int, 4> values;
        int activated, expected;
    };
    // The moved slider gets what the other three leave of 50: beside 40, 0 and 0, a 30 is cut to
    // 10. A negative neighbour counts as 0, so -5, 30 and 10 leave 10 and not 15. Neighbours that
    // already pass 50 leave 0, and an index outside the four gives 0.
    const Case cases[] = {{{20, 20, 10, 15}, 3, 0},  {{20, 20, 10, 0}, 3, 0}, {{10, 10, 10, 10}, 2, 10},
                          {{40, 0, 0, 30}, 3, 10},   {{50, 50, 50, 1}, 3, 0}, {{20, 20, 10, 0}, 7, 0},
                          {{-5, 30, 10, 20}, 3, 10}, {{0, 0, 60, 0}, 2, 50}};
    for (const Case& c : cases) {
        const int value = CampaignRules::ClampSliderPoints(c.values, c.activated);
        EXPECT_EQ(value, c.expected) << c.activated;
        EXPECT_GE(value, 0);
    }
}

TEST(CampaignRules, SlidersMapToSoldierTypesInsideTheArrays) {
    const int expected[] = {0, 1, 4, 2};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(CampaignRules::SliderSoldierType(s), expected[s]);
    EXPECT_EQ(CampaignRules::SliderSoldierType(-1), -1);
    EXPECT_EQ(CampaignRules::SliderSoldierType(4), -1);
}

TEST(CampaignRules, MissionNumbersMapOnlyIntoTheCurrentList) {
    const std::array<int, 3> lengths = {4, 7, 2};
    struct Case {
        int number, type;
        bool inList;
        int index;
    };
    // Numbers run on through the lists, so lengths 4, 7 and 2 give the ranges 0 to 3, 4 to 10 and
    // 11 to 12. Number 10 in list 1 is index 10 - 4 = 6; another list's number, or a type of 3, is
    // refused.
    const Case cases[] = {{0, 0, true, 0},   {3, 0, true, 3},   {4, 0, false, 0}, {4, 1, true, 0},
                          {10, 1, true, 6},  {11, 1, false, 0}, {3, 1, false, 0}, {11, 2, true, 0},
                          {13, 2, false, 0}, {0, 3, false, 0},  {-1, 0, false, 0}};
    for (const Case& c : cases) {
        int index = -99;
        EXPECT_EQ(CampaignRules::MissionInList(c.number, lengths, c.type, index), c.inList)
            << c.number << " " << c.type;
        if (c.inList) {
            EXPECT_EQ(index, c.index) << c.number;
        }
    }
}

TEST(CampaignRules, SlotOffsetsFormColumnsAndRows) {
    struct Case {
        int i, anchor;
        float x, y;
    };
    // Two columns, anchors 2 and 3, with rows 138 apart: slot 5 is in the second column and third
    // row, so its y is -64 + 2 * 138 = 212.
    const Case profiles[] = {{0, 2, -175, -64}, {1, 3, -175, -64}, {2, 2, -175, 74}, {5, 3, -175, 212}};
    for (const Case& c : profiles) {
        EXPECT_EQ(CampaignRules::ProfileAnchorId(c.i), c.anchor);
        EXPECT_FLOAT_EQ(CampaignRules::ProfileSlotOffset(c.i).x, c.x);
        EXPECT_FLOAT_EQ(CampaignRules::ProfileSlotOffset(c.i).y, c.y) << c.i;
    }
    // Three columns and two rows 160 apart; slot 6 starts again at the first place, because a
    // screen holds six missions.
    const Case missions[] = {{0, 2, -75, -75}, {2, 4, -75, -75}, {3, 2, -75, 85}, {5, 4, -75, 85}, {6, 2, -75, -75}};
    for (const Case& c : missions) {
        EXPECT_EQ(CampaignRules::MissionAnchorId(c.i), c.anchor);
        EXPECT_FLOAT_EQ(CampaignRules::MissionSlotOffset(c.i).y, c.y) << c.i;
    }
}

TEST(MissionData, ReadsTheThreeSectionsInOrder) {
    // Mixes what the reader must accept: both line endings, tabs or commas between fields, a title
    // in brackets, and a count with or without its colon. Slayer is left out, so Flag must still
    // land in list 2.
    std::istringstream in("Objective\r\ncnt: 2\r\nlevel\tpicture\ttitle\ttime\r\n"
                          "tutorial01.txt\ttut1.png\tFirst Steps\t0\r\n"
                          "tutorial02.txt,tut2.png,(Moving On),120.5\r\n"
                          "Flag\ncnt 1\nheader\nflag01.txt\tf.png\tHill\t300\n");
    const MissionLists lists = ParseMissionData(in, "mission_data.txt");
    ASSERT_EQ(lists[0].size(), 2u);
    EXPECT_EQ(lists[0][0].levelName, "tutorial01.txt");
    EXPECT_EQ(lists[0][0].pictureName, "tut1.png");
    EXPECT_EQ(lists[0][0].title, "First Steps");
    EXPECT_EQ(lists[0][1].title, "Moving On");
    EXPECT_FLOAT_EQ(lists[0][1].timeLimit, 120.5f);
    EXPECT_TRUE(lists[1].empty()) << "a missing section leaves its list empty";
    ASSERT_EQ(lists[2].size(), 1u);
    EXPECT_FLOAT_EQ(lists[2][0].timeLimit, 300.0f);
}

TEST(MissionData, DamagedTablesGiveWhatTheyHold) {
    struct Case {
        const char* text;
        std::size_t objective;
    };
    const Case cases[] = {
        {"Objective\ncnt: 5\nheader\na\tb\tc\t1\n", 1},           // fewer rows than announced
        {"Objective\ncnt: 2\nheader\na\tb\tc\na\tb\tc\t1\n", 1},  // a short row is skipped
        {"Objective\ncnt: -3\nheader\na\tb\tc\t1\n", 0},         {"Objective\ncnt:\n", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(ParseMissionData(in, "mission_data.txt")[0].size(), c.objective) << c.text;
    }
}

TEST(MissionData, ShippedSlayerGamesLastAtLeastFiveMinutes) {
    std::ifstream in(std::string(SourceRoot) + "/data/menu/mission_data.txt");
    ASSERT_TRUE(in.is_open());
    const std::vector<MissionRow> slayer = ParseMissionData(in, "mission_data.txt")[1];
    ASSERT_FALSE(slayer.empty());
    // Limits are held in game clock units, so the five minutes are scaled from seconds before
    // comparing.
    for (const MissionRow& row : slayer) EXPECT_GE(row.timeLimit, 5.0f * 60.0f * GameClockUnitsPerSecond) << row.title;
}

}  // namespace
