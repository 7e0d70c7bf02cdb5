#include "app/Profiles.h"
#include "tests/app/HostUserFolder.h"

#include <gtest/gtest.h>

namespace {

const std::string OneProfile = "1\nKai\n0\n61\n0\n1 1 0\n0\n0\n1 1\n0 0\n0 0\n0 0\n0 0\n0 0\nshitty\n";

TEST(ProfilesFile, LoadThenSaveRewritesTheSameFile) {
    HostUserFolder user;
    user.Write("profiles.prof", OneProfile);
    Profiles::Load();
    ASSERT_EQ(Profiles::List().size(), 1u);
    EXPECT_EQ(Profiles::List()[0].name, "Kai");
    Profiles::Add("Mo");
    Profiles::Save();
    EXPECT_EQ(user.Read("profiles.prof"), "2" + OneProfile.substr(1, OneProfile.size() - 8) +
                                              "Mo\n0\n0\n0\n0\n0\n0\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\nshitty\n");
    Profiles::List().clear();
}

TEST(ProfilesFile, ADamagedFileIsNeverOverwritten) {
    HostUserFolder user;
    const std::string damaged = "\xEF\xBB\xBF" + OneProfile;  // a count line the loader cannot read
    user.Write("profiles.prof", damaged);
    Profiles::Load();
    EXPECT_TRUE(Profiles::List().empty());
    Profiles::Add("Fresh");
    Profiles::Save();
    EXPECT_EQ(user.Read("profiles.prof"), damaged);

    user.Write("profiles.prof", OneProfile);
    Profiles::Load();
    Profiles::Save();
    EXPECT_EQ(user.Read("profiles.prof"), OneProfile);
    Profiles::List().clear();
}

TEST(ProfilesFile, AMissingFileLeavesTheListAsItIs) {
    HostUserFolder user;
    Profiles::List() = {Profile{}};
    Profiles::Load();
    EXPECT_EQ(Profiles::List().size(), 1u);
    Profiles::List().clear();
}

}  // namespace
