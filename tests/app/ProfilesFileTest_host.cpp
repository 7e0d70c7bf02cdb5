#include "app/Profiles.h"
#include "core/GamePath.h"
#include "core/UserFile.h"
#include "tests/app/HostUserFolder.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(user.Read("profiles.prof"), "2" + OneProfile.substr(1, OneProfile.size() - 8) +
                                              "Mo\n0\n0\n0\n0\n0\n0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\nshitty\n");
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
    EXPECT_EQ(user.Read("profiles.prof.bad"), damaged);

    ASSERT_TRUE(Profiles::Add("Fresh"));
    Profiles::Save();
    Profiles::Load();
    ASSERT_EQ(Profiles::List().size(), 1u);
    EXPECT_EQ(Profiles::List()[0].name, "Fresh");
    EXPECT_EQ(user.Read("profiles.prof.bad"), damaged);
}

TEST_F(ProfilesFile, AFileThatCannotBeOpenedIsKeptAsideNotOverwritten) {
    std::filesystem::create_directories(user.File("profiles.prof") + "/inside");
    Profiles::List() = {Profile{}};
    Profiles::Load();
    EXPECT_EQ(Profiles::List().size(), 1u);
    EXPECT_TRUE(user.Exists("profiles.prof.bad/inside"));
    Profiles::Save();
    Profiles::Load();
    EXPECT_EQ(Profiles::List().size(), 1u);
}

TEST_F(ProfilesFile, ANameThatWouldBreakTheFileNeverReachesIt) {
    user.Write("profiles.prof", OneProfile);
    Profiles::Load();
    for (const std::string& name : {std::string("two\nlines"), std::string("cr\r"), std::string("tab\t"),
                                    std::string("del\x7F"), std::string(500, 'x')})
        EXPECT_FALSE(Profiles::Add(name)) << name;
    ASSERT_TRUE(Profiles::Add(std::string(499, 'x')));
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
    EXPECT_EQ(user.Read("profiles.prof"), OneProfile);
    UserFile::SetWriter(nullptr);
    Profiles::Load();
    EXPECT_EQ(Profiles::List().size(), 1u);
}

// A file of more profiles than the list holds, grown past any size a file of six can have: what
// fits is used, the whole file is kept aside and the next save writes what the list holds.
TEST_F(ProfilesFile, AFileBeyondSixProfilesIsReadAsFarAsTheyGoAndKeptAside) {
    std::string text = "7\n";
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
