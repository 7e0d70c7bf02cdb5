/*
 * Checks the text format of the profiles in memory, with string streams in place of files, and the
 * limits of the profile list. Written and Parsed wrap Profiles::Write and Profiles::Parse; Sample
 * and SampleText are the same profile as a value and as text, so either direction can be checked
 * against the other. Parse returns whether the text was whole and fills the list either way, so
 * the damage tests check both the result and the profiles that were kept.
 */
#include "app/Profiles.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string Written(const std::vector<Profile>& list) {
    std::ostringstream out;
    Profiles::Write(out, list);
    return out.str();
}

bool Parsed(const std::string& text, std::vector<Profile>& list) {
    std::istringstream in(text);
    return Profiles::Parse(in, list);
}

Profile Sample() {
    Profile p;
    p.name = "Zoe Kra";
    p.value = 3;
    p.playTime = 3600.5f;
    p.complete = 12.25f;
    // The mission lists have lengths 3, 0 and 1, so an empty list stands between two filled ones.
    // The 1500000 is long enough to be written with an exponent, as 1.5e+06.
    p.missions[0] = {{true, 0.0f}, {true, 1.5f}, {false, 0.0f}};
    p.missions[2] = {{true, 1500000.0f}};
    // Every squad and roster number differs, so swapped columns or shifted rows would show.
    for (int k = 0; k < 6; ++k) {
        p.squad[k] = k;
        p.roster[k] = 10 + k;
    }
    return p;
}

// A mission line is its length and then an unlocked flag and a value for each mission: 3, then 1
// 0, 1 1.5 and 0 0. The count line and the end marker are left out so that the text can be
// repeated for several profiles.
const char* const SampleText = "Zoe Kra\n3\n3600.5\n12.25\n3 1 0 1 1.5 0 0\n0\n1 1 1.5e+06\n"
                               "0 10\n1 11\n2 12\n3 13\n4 14\n5 15\n";

void ExpectSame(const Profile& a, const Profile& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.value, b.value);
    EXPECT_FLOAT_EQ(a.playTime, b.playTime);
    EXPECT_FLOAT_EQ(a.complete, b.complete);
    for (int t = 0; t < Profile::GameTypeCount; ++t) {
        // Ends this helper on a length mismatch, before the loop below could index past the
        // shorter list.
        ASSERT_EQ(a.missions[t].size(), b.missions[t].size());
        for (std::size_t m = 0; m < a.missions[t].size(); ++m) {
            EXPECT_EQ(a.missions[t][m].unlocked, b.missions[t][m].unlocked);
            EXPECT_FLOAT_EQ(a.missions[t][m].value, b.missions[t][m].value);
        }
    }
    for (int k = 0; k < Profile::UnitTypeCount; ++k) {
        EXPECT_EQ(a.squad[k], b.squad[k]);
        EXPECT_EQ(a.roster[k], b.roster[k]);
    }
}

TEST(Profiles, WriteGivesOneValuePerLineAndTheEndMarker) {
    Profile fresh;
    fresh.name = "New";
    EXPECT_EQ(Written({Sample(), fresh}),
              std::string("2\n") + SampleText + "New\n0\n0\n0\n0\n0\n0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\nshitty\n");
}

TEST(Profiles, ARoundTripKeepsEveryValueAndWritesTheSameText) {
    Profile fresh;
    fresh.name = "Ålesund ÿ";
    const std::vector<Profile> original = {Sample(), fresh};
    std::vector<Profile> loaded;
    ASSERT_TRUE(Parsed(Written(original), loaded));
    ASSERT_EQ(loaded.size(), 2u);
    ExpectSame(loaded[0], original[0]);
    ExpectSame(loaded[1], original[1]);
    // Comparing the texts as well shows that saving a loaded list again changes nothing in the
    // file.
    EXPECT_EQ(Written(loaded), Written(original));
}

TEST(Profiles, AFileWithoutTheEndMarkerLoadsWhole) {
    std::string text = "6\n";
    for (int i = 0; i < 6; ++i) text += SampleText;
    std::vector<Profile> loaded;
    ASSERT_TRUE(Parsed(text, loaded));
    ASSERT_EQ(loaded.size(), 6u);
    ExpectSame(loaded[5], Sample());
    // The marker may be missing when reading but is written again: these are the last 7 bytes.
    EXPECT_EQ(Written(loaded).substr(Written(loaded).size() - 7), "shitty\n");
}

// The list holds six: a file of more gives the first six and is not whole, so that the file holding
// the others is kept aside rather than saved over.
TEST(Profiles, AFileOfMoreThanSixProfilesGivesTheFirstSix) {
    std::string text = "8\n";
    // The letter put before each name numbers the profiles, A to H, so the sixth one is FZoe Kra.
    for (int i = 0; i < 8; ++i) text += std::string(1, static_cast<char>('A' + i)) + SampleText;
    std::vector<Profile> loaded;
    EXPECT_FALSE(Parsed(text, loaded));
    ASSERT_EQ(loaded.size(), 6u);
    EXPECT_EQ(loaded[5].name, "FZoe Kra");
}

TEST(Profiles, AUnitLineThatDoesNotBeginWithADigitEndsThatProfilesCounts) {
    // Profile A has one unit line, 4 5, and then -1 7, which ends its units. That line is used up,
    // the other five units stay 0, and B is read from the line after it.
    const std::string text = "2\nA\n0\n0\n0\n0\n0\n0\n4 5\n-1 7\nB\n0\n0\n0\n0\n0\n0\n1 1\n1 1\n1 1\n1 1\n1 1\n1 1\n";
    std::vector<Profile> loaded;
    ASSERT_TRUE(Parsed(text, loaded));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].squad[0], 4);
    EXPECT_EQ(loaded[0].roster[0], 5);
    for (int k = 1; k < 6; ++k) EXPECT_EQ(loaded[0].squad[k] + loaded[0].roster[k], 0);
    EXPECT_EQ(loaded[1].name, "B");
    EXPECT_EQ(loaded[1].roster[5], 1);
}

struct DamagedCase {
    const char* what;
    std::string text;
    // How many profiles stay in the list although Parse returns false. One that breaks off or is
    // malformed is not among them.
    std::size_t wholeProfiles;
};

TEST(Profiles, DamagedTextIsReportedWithTheProfilesReadBeforeTheDamage) {
    const std::string one = SampleText;
    const DamagedCase cases[] = {
        {"a count line that is no number", "garbage\n" + one, 0},
        {"a blank count line", "\n" + one, 0},
        {"fewer profiles than counted", "3\n" + one, 1},
        {"a count far beyond the file", "2147483647\n" + one + one, 2},
        {"a file that ends inside a profile", "2\n" + one + "Cut\n0\n5\n", 1},
        {"a mission line shorter than its length", "1\nA\n0\n0\n0\n4 1 0.5\n0\n0\n", 0},
        {"a negative mission length", "1\nA\n0\n0\n0\n-2\n0\n0\n", 0},
        {"a unit line with one number", "1\nA\n0\n0\n0\n0\n0\n0\n7\n", 0},
        {"a line longer than the line buffer", "1\n" + std::string(600, 'x') + "\n0\n", 0},
        // A count that hides the profiles after it: a save would write over them.
        {"a count of 0 before a profile", "0\n" + one, 0},
        {"a negative count before a profile", "-1\n" + one, 0},
        {"a count line of 0abc before a profile", "0abc\n" + one, 0},
        {"a count of 1 before two profiles", "1\n" + one + one, 1},
    };
    // A count above what follows is damage as well: 3 before one profile keeps 1, and 2147483647
    // before two keeps 2.
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Profile> loaded;
        EXPECT_FALSE(Parsed(c.text, loaded));
        EXPECT_EQ(loaded.size(), c.wholeProfiles);
    }
}

TEST(Profiles, EmptyFilesAndCountsOfZeroOrLessHoldNoProfiles) {
    for (const char* text : {"", "0\nshitty\n", "-3\n"}) {
        SCOPED_TRACE(text);
        // Starts with a profile in the list, to show that Parse empties it even when the text
        // holds none.
        std::vector<Profile> loaded = {Sample()};
        EXPECT_TRUE(Parsed(text, loaded));
        EXPECT_TRUE(loaded.empty());
    }
}

TEST(Profiles, AddStopsAtSixAndRemoveChecksTheIndex) {
    std::vector<Profile>& list = Profiles::List();
    list.clear();
    EXPECT_FALSE(Profiles::Remove(0));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Profiles::Add(std::string(1, char('a' + i))));
    EXPECT_FALSE(Profiles::Add("g"));
    // Index 6 is one past the last of six profiles.
    EXPECT_FALSE(Profiles::Remove(6));
    EXPECT_TRUE(Profiles::Remove(0));
    ASSERT_EQ(list.size(), 5u);
    // The later profiles move down one place, so b is now first.
    EXPECT_EQ(list[0].name, "b");
    EXPECT_EQ(list[0].value + list[0].roster[0] + list[0].squad[0], 0);
    EXPECT_TRUE(list[0].missions[0].empty());
    // The list is shared by the whole program, so it is emptied again for the tests that follow.
    list.clear();
}

}  // namespace
