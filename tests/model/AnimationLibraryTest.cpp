/*
 * Checks the path of a clip from a list file into AnimationLibrary, and what is told when the
 * files do not hold what they announce. LoadList only takes in pairs of name and path; Load reads
 * the clip file of a listed name, and Find and ClipLength then answer from what is loaded. Faulty
 * counts and cut texts still load what can be read, and the tests look up the matching lines in
 * ReportedDataFaults. The library is shared by the whole program, so the tests clear it around
 * themselves and between cases.
 */
#include "model/AnimationLibrary.h"
#include "core/DataFault.h"
#include "tests/model/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Clears the library before and after each test, because its lists and clips are static and would
// otherwise be found by the next test. Write returns the path of the file, ready to go into a list
// or a call.
class AnimationLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { AnimationLibrary::ClearAll(); }
    void TearDown() override { AnimationLibrary::ClearAll(); }
    std::string Write(const std::string& name, const std::string& text) { return folder.Write(name, text); }
    TestFolder folder{"clips"};
};

// A key is eight numbers: the rotation as w, x, y, z, the position as x, y, z, and the key's time.
const char* const RunClip = "Name: Run\nLength: 2\nPlayTime: 1\nTracks: 1\nTrack: Hip Keys: 1 Data: 1 0 0 0 0 0 0 1\n";

TEST_F(AnimationLibraryTest, LoadsListedClipsOnceAndFindsThemIgnoringCase) {
    const std::string run = Write("run.txt", RunClip);
    const std::string other = Write("other.txt", RunClip);  // its file names it Run as well
    ASSERT_TRUE(AnimationLibrary::LoadList(Write("list.txt", "Clips 2 x\nrun " + run + "\nrun_b " + other + "\n")));
    // Listing a clip does not load it, so nothing is found until Load reads its file.
    EXPECT_FALSE(AnimationLibrary::Find("run"));
    ASSERT_TRUE(AnimationLibrary::Load("RUN"));
    const AnimationClip* clip = AnimationLibrary::Find("run");
    ASSERT_TRUE(clip);
    EXPECT_EQ("Run", clip->name);
    float length = -1.0f;
    EXPECT_TRUE(AnimationLibrary::ClipLength("Run", length));
    EXPECT_EQ(2.0f, length);

    // A clip whose file gives another name is found by its listed name from then on.
    ASSERT_TRUE(AnimationLibrary::Load("run_b"));
    const AnimationClip* listed = AnimationLibrary::Find("run_b");
    ASSERT_TRUE(listed);
    // Loading a clip again succeeds and keeps the one already there, at the same address.
    ASSERT_TRUE(AnimationLibrary::Load("run_b"));
    EXPECT_EQ(listed, AnimationLibrary::Find("run_b"));
    EXPECT_EQ(clip, AnimationLibrary::Find("run"));  // addresses stay put as clips are added
}

TEST_F(AnimationLibraryTest, MissingFilesAddNothing) {
    EXPECT_FALSE(AnimationLibrary::LoadList(folder.path + "/none.txt"));
    ASSERT_TRUE(AnimationLibrary::LoadList(Write("list.txt", "Clips 1 x\nfire " + folder.path + "/fire.txt\n")));
    // The list loads although the clip's file is missing; the failure comes here, and again on the
    // second try, as the first leaves no half-loaded clip behind.
    EXPECT_FALSE(AnimationLibrary::Load("fire"));
    EXPECT_FALSE(AnimationLibrary::Load("fire"));
    EXPECT_FALSE(AnimationLibrary::Load("melee"));
    EXPECT_FALSE(AnimationLibrary::Find(""));
    // The 7 must survive: ClipLength leaves its output alone when it does not find the clip.
    float length = 7.0f;
    EXPECT_FALSE(AnimationLibrary::ClipLength("fire", length));
    EXPECT_EQ(7.0f, length);
}

// A clip cut short, or one whose counts are no whole numbers, would load partial or empty without a
// word: each is told with its file and line, and the tracks and keys the file holds are kept.
TEST_F(AnimationLibraryTest, ClipsReadWrongAreToldAndKeepWhatTheyHold) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::size_t> keys;  // per track
        std::vector<std::string> told;  // after the file's name
    };
    const std::string head = "Name: Run\nLength: 2\nPlayTime: 1\n";
    const std::string hip = "Track: Hip Keys: 2 Data:\n1 0 0 0 0 0 0 1\n1 0 0 0 0 0 0 2\n";
    const std::string chest = "Track: Chest Keys: 1 Data:\n1 0 0 0 0 0 0 1\n";
    const Case cases[] = {
        {"cut inside a key",
         head + "Tracks: 2\n" + hip.substr(0, hip.size() - 4),
         {1},
         {":7: track 1 of 2 (\"Hip\"): key 2 of 2 is not eight numbers; the keys before it are kept"}},
        {"cut before a track",
         head + "Tracks: 2\n" + hip,
         {2},
         {":7: track 2 of 2: its name and key count do not read whole; the tracks before it are kept"}},
        {"Tracks -1",
         head + "Tracks: -1\n" + hip + chest,
         {2, 1},
         {":4: the track count \"-1\" is no whole number; all that follow are read"}},
        {"Tracks beyond int",
         head + "Tracks: 99999999999\n" + hip + chest,
         {2, 1},
         {":4: the track count \"99999999999\" is no whole number; all that follow are read"}},
        {"Keys -1",
         head + "Tracks: 2\nTrack: Hip Keys: -1 Data:\n1 0 0 0 0 0 0 1\n1 0 0 0 0 0 0 2\n" + chest,
         {2, 1},
         {":5: the key count \"-1\" is no whole number; all that follow are read"}},
        {"Tracks -1 and Keys -1, the keys ending the text",
         head + "Tracks: -1\n" + chest + "Track: Hip Keys: -1 Data:\n1 0 0 0 0 0 0 1\n1 0 0 0 0 0 0 2",
         {1, 2},
         {":4: the track count \"-1\" is no whole number; all that follow are read",
          ":7: the key count \"-1\" is no whole number; all that follow are read"}},
        {"Keys beyond int",
         head + "Tracks: 1\nTrack: Hip Keys: 4294967298 Data:\n1 0 0 0 0 0 0 1\n1 0 0 0 0 0 0 2\n",
         {2},
         {":5: the key count \"4294967298\" is no whole number; all that follow are read"}},
        {"a huge track count",
         head + "Tracks: 2000000000\n" + hip + chest,
         {2, 1},
         {":9: track 3 of 2000000000: its name and key count do not read whole; the tracks before it are kept"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        AnimationLibrary::ClearAll();
        // Each case has a clip file of its own name, since the reports are picked out below by the
        // path they start with.
        const std::string clip = Write("clip" + std::to_string(i) + ".txt", c.text);
        ASSERT_TRUE(AnimationLibrary::LoadList(Write("list.txt", "Clips 1 x\nrun " + clip + "\n")));
        ASSERT_TRUE(AnimationLibrary::Load("run"));
        const AnimationClip* loaded = AnimationLibrary::Find("run");
        ASSERT_TRUE(loaded);
        std::vector<std::size_t> keys;
        for (const AnimationTrack& track : loaded->tracks) keys.push_back(track.keys.size());
        EXPECT_EQ(keys, c.keys);
        std::vector<std::string> told;
        for (const std::string& line : ReportedDataFaults())
            if (line.rfind(clip + ":", 0) == 0) told.push_back(line);
        std::vector<std::string> expected;
        for (const std::string& text : c.told) expected.push_back(clip + text + "\n");
        // Compares whole lists, so a report too many or in another order fails as well.
        EXPECT_EQ(told, expected);
    }
}

// The list's count bounds its pairs only when it is a whole number; otherwise every pair is read. A
// count beyond the pairs keeps them and is told.
TEST_F(AnimationLibraryTest, AListCountThePairsDoNotBearOutIsToldAndEveryPairListed) {
    const std::string run = Write("run.txt", RunClip);
    const std::pair<const char*, const char*> cases[] = {
        {"-1", ":1: the clip count \"-1\" is no whole number; all that follow are read"},
        {"4294967297", ":1: the clip count \"4294967297\" is no whole number; all that follow are read"},
        {"5", ":3: 5 clips announced, 2 listed"},
    };
    for (const auto& [count, told] : cases) {
        SCOPED_TRACE(count);
        AnimationLibrary::ClearAll();
        // The count is part of the file name, so a report of one case cannot be counted for
        // another.
        const std::string list = Write(std::string("list") + count + ".txt",
                                       std::string("Clips ") + count + " x\nwalk " + run + "\nrun " + run + "\n");
        ASSERT_TRUE(AnimationLibrary::LoadList(list));
        EXPECT_TRUE(AnimationLibrary::Load("walk"));
        EXPECT_TRUE(AnimationLibrary::Load("run"));
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(std::count(reported.begin(), reported.end(), list + told + "\n"), 1);
    }
}

}  // namespace
