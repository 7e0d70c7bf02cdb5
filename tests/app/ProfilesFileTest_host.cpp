/*
 * Runs Profiles::Load and Profiles::Save against real files in a user folder made for each test.
 * Most tests write a profiles.prof by hand, load it into the shared Profiles::List, and compare
 * the list, the rewritten file and the reported data faults. A file that is damaged or cannot be
 * opened has to turn up as profiles.prof.bad, so that a later save cannot destroy it. The list and
 * the installed file writer outlive a test, so TearDown resets both.
 */
#include "app/Profiles.h"
#include "core/DataFault.h"
#include "core/GamePath.h"
#include "core/UserFile.h"
#include "tests/app/HostUserFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

namespace {

// Line by line: the profile count, the name, the value, the play time, the completion, three
// mission lines, six unit lines and the end marker. The tests cut it by position: the first 2
// bytes are the count line and the last 7 are the marker.
const std::string OneProfile = "1\nKai\n0\n61\n0\n1 1 0\n0\n0\n1 1\n0 0\n0 0\n0 0\n0 0\n0 0\nshitty\n";

class ProfilesFile : public ::testing::Test {
protected:
    void TearDown() override {
        UserFile::SetWriter(nullptr);
        Profiles::List().clear();
    }

    HostUserFolder user;
};

// A save that stops half-way through the file, as when the game is ended or the disk is full.
bool WriteHalf(const std::string& path, const std::string& bytes) {
    std::ofstream(ToNativePath(path), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    return false;
}

TEST_F(ProfilesFile, LoadThenSaveRewritesTheSameFile) {
    user.Write("profiles.prof", OneProfile);
    Profiles::Load();
    ASSERT_EQ(Profiles::List().size(), 1u);
    EXPECT_EQ(Profiles::List()[0].name, "Kai");
    Profiles::Add("Mo");
    Profiles::Save();
    // The substr drops the old count digit and the 7 bytes of the marker, leaving Kai's lines
    // untouched between the new count and Mo. Mo's six single zeros are the value, the play time,
    // the completion and three empty mission lists.
    EXPECT_EQ(user.Read("profiles.prof"), "2" + OneProfile.substr(1, OneProfile.size() - 8) +
                                              "Mo\n0\n0\n0\n0\n0\n0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\nshitty\n");
}

// Numbers of an edited file that are no numbers alone within their type: each is held as the game's
// readers read it and told with its line, and the save writes the held value, which reads back clean.
TEST_F(ProfilesFile, NumbersThatAreNoneAreHeldAndToldWithTheirLine) {
    struct Case {
        int line;  // 3 the value, 4 the play time
        const char* written;
        // A float serves both kinds of line. 2147483647 has no exact float, but the value read is
        // cast to float too, so both sides round alike and compare equal.
        float read;
        const char* told;
    };
    const Case cases[] = {
        {3, "abc", 0.0f, "the value abc is no number in range and is read as 0"},
        {3, "12abc", 12.0f, "the value 12abc is no number in range and is read as 12"},
        {3, "99999999999", 2147483647.0f, "the value 99999999999 is no number in range and is read as 2147483647"},
        {4, "nan", 0.0f, "the play time nan is no number in range and is read as 0"},
        {4, "inf", 0.0f, "the play time inf is no number in range and is read as 0"},
        {4, "0x1p4", 0.0f, "the play time 0x1p4 is no number in range and is read as 0"},
        {4, "1e999", FLT_MAX, "the play time 1e999 is no number in range and is read as 3.40282e+38"},
        {4, "61.5x", 61.5f, "the play time 61.5x is no number in range and is read as 61.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        std::string text = OneProfile;
        // The newlines tie the match to whole lines, and for the value the 61 after it is matched
        // as well, which pins it to the line before the play time.
        const std::string placeholder = c.line == 3 ? "\n0\n61\n" : "\n61\n";
        const std::string replaced =
            c.line == 3 ? "\n" + std::string(c.written) + "\n61\n" : "\n" + std::string(c.written) + "\n";
        text.replace(text.find(placeholder), placeholder.size(), replaced);
        user.Write("profiles.prof", text);
        Profiles::Load();
        ASSERT_EQ(Profiles::List().size(), 1u);
        const Profile& read = Profiles::List()[0];
        EXPECT_EQ(c.read, c.line == 3 ? static_cast<float>(read.value) : read.playTime);
        const std::string line = ":" + std::to_string(c.line) + ": " + c.told + "\n";
        const std::vector<std::string> told = ReportedDataFaults();
        // A report begins with the path of the file, so only its end is compared; the size check
        // keeps the subtraction from wrapping on a shorter report.
        EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const std::string& t) {
            return t.size() > line.size() && t.compare(t.size() - line.size(), line.size(), line) == 0;
        }));

        Profiles::Save();
        // The saved file holds the corrected number, so loading it again must not add a report.
        const std::size_t toldBefore = ReportedDataFaults().size();
        Profiles::Load();
        ASSERT_EQ(Profiles::List().size(), 1u);
        // The file keeps six digits of a decimal.
        const float reread = c.line == 3 ? static_cast<float>(Profiles::List()[0].value) : Profiles::List()[0].playTime;
        // The tolerance scales with the value: about 0.0006 for 61.5, and none for 0, which has to
        // come back exactly. FLT_MAX is saved as 3.40282e+38, a little below itself, and needs the
        // slack.
        EXPECT_NEAR(c.read, reread, c.read * 1e-5f);
        EXPECT_EQ(toldBefore, ReportedDataFaults().size()) << user.Read("profiles.prof");
        EXPECT_FALSE(user.Exists("profiles.prof.bad"));
    }
}

TEST_F(ProfilesFile, ALeadingByteOrderMarkIsSkipped) {
    user.Write("profiles.prof", "\xEF\xBB\xBF" + OneProfile);
    Profiles::Load();
    ASSERT_EQ(Profiles::List().size(), 1u);
    EXPECT_EQ(Profiles::List()[0].name, "Kai");
    EXPECT_FALSE(user.Exists("profiles.prof.bad"));
}

TEST_F(ProfilesFile, ADamagedFileIsKeptAsideAndSavingGoesOn) {
    const std::string damaged = "0\n" + OneProfile.substr(2);  // a count that hides the profile after it
    user.Write("profiles.prof", damaged);
    Profiles::Load();
    EXPECT_TRUE(Profiles::List().empty());
    // The copy has to be byte for byte the damaged file, and the save further down must leave it
    // alone.
    EXPECT_EQ(user.Read("profiles.prof.bad"), damaged);

    ASSERT_TRUE(Profiles::Add("Fresh"));
    Profiles::Save();
    Profiles::Load();
    ASSERT_EQ(Profiles::List().size(), 1u);
    EXPECT_EQ(Profiles::List()[0].name, "Fresh");
    EXPECT_EQ(user.Read("profiles.prof.bad"), damaged);
}

TEST_F(ProfilesFile, AFileThatCannotBeOpenedIsKeptAsideNotOverwritten) {
    // A folder standing at the file's path exists but cannot be read as a file. The folder inside
    // it shows afterwards that the whole thing was moved aside.
    std::filesystem::create_directories(user.File("profiles.prof") + "/inside");
    Profiles::List() = {Profile{}};
    Profiles::Load();
    // Unlike a damaged file, one that cannot be opened leaves the list as it was.
    EXPECT_EQ(Profiles::List().size(), 1u);
    EXPECT_TRUE(user.Exists("profiles.prof.bad/inside"));
    Profiles::Save();
    Profiles::Load();
    EXPECT_EQ(Profiles::List().size(), 1u);
}

TEST_F(ProfilesFile, ANameThatWouldBreakTheFileNeverReachesIt) {
    user.Write("profiles.prof", OneProfile);
    Profiles::Load();
    // Control characters could split or alter the name's line, and 500 characters are one too
    // many. Add refuses these names, so Save never meets them.
    for (const std::string& name : {std::string("two\nlines"), std::string("cr\r"), std::string("tab\t"),
                                    std::string("del\x7F"), std::string(500, 'x')})
        EXPECT_FALSE(Profiles::Add(name)) << name;
    ASSERT_TRUE(Profiles::Add(std::string(499, 'x')));
    // Bytes above 0x7F, which UTF-8 uses for these letters, are allowed; only 0x7F itself is
    // refused.
    ASSERT_TRUE(Profiles::Add("Ålesund ÿ"));
    Profiles::Save();
    Profiles::Load();
    ASSERT_EQ(Profiles::List().size(), 3u);
    EXPECT_EQ(Profiles::List()[1].name, std::string(499, 'x'));
    EXPECT_EQ(Profiles::List()[2].name, "Ålesund ÿ");
    EXPECT_FALSE(user.Exists("profiles.prof.bad"));
}

TEST_F(ProfilesFile, ASaveInterruptedHalfWayLeavesTheOldFile) {
    user.Write("profiles.prof", OneProfile);
    Profiles::Load();
    Profiles::Add("Mo");
    UserFile::SetWriter(&WriteHalf);
    Profiles::Save();
    // The half-written bytes must not have gone to profiles.prof itself: the old content is still
    // whole, and Mo is lost with the failed save.
    EXPECT_EQ(user.Read("profiles.prof"), OneProfile);
    UserFile::SetWriter(nullptr);
    Profiles::Load();
    EXPECT_EQ(Profiles::List().size(), 1u);
}

// A file of more profiles than the list holds, grown past any size a file of six can have: what
// fits is used, the whole file is kept aside and the next save writes what the list holds.
TEST_F(ProfilesFile, AFileBeyondSixProfilesIsReadAsFarAsTheyGoAndKeptAside) {
    std::string text = "7\n";
    // Each copy is OneProfile without its count line and its marker. The 4 MiB line after the
    // seven copies takes the file past MaxFileBytes.
    for (int i = 0; i < 7; ++i) text += OneProfile.substr(2, OneProfile.size() - 2 - 7);
    text += std::string(4 << 20, 'x') + "\nshitty\n";
    user.Write("profiles.prof", text);
    Profiles::Load();
    ASSERT_EQ(Profiles::List().size(), Profiles::MaxProfiles);
    EXPECT_EQ(Profiles::List()[5].name, "Kai");
    EXPECT_EQ(user.Read("profiles.prof.bad").size(), text.size());
    Profiles::Save();
    EXPECT_LT(user.Read("profiles.prof").size(), Profiles::MaxFileBytes);
}

TEST_F(ProfilesFile, AMissingFileLeavesTheListAsItIs) {
    Profiles::List() = {Profile{}};
    Profiles::Load();
    EXPECT_EQ(Profiles::List().size(), 1u);
}

}  // namespace
