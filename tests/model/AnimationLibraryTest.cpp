#include "model/AnimationLibrary.h"
#include "tests/model/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AnimationLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { AnimationLibrary::ClearAll(); }
    void TearDown() override { AnimationLibrary::ClearAll(); }
    std::string Write(const std::string& name, const std::string& text) { return folder.Write(name, text); }
    TestFolder folder{"clips"};
};

const char* const RunClip = "Name: Run\nLength: 2\nPlayTime: 1\nTracks: 1\nTrack: Hip Keys: 1 Data: 1 0 0 0 0 0 0 1\n";

TEST_F(AnimationLibraryTest, LoadsListedClipsOnceAndFindsThemIgnoringCase) {
    const std::string run = Write("run.txt", RunClip);
    const std::string other = Write("other.txt", RunClip);  // its file names it Run as well
    ASSERT_TRUE(AnimationLibrary::LoadList(Write("list.txt", "Clips 2 x\nrun " + run + "\nrun_b " + other + "\n")));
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
    ASSERT_TRUE(AnimationLibrary::Load("run_b"));
    EXPECT_EQ(listed, AnimationLibrary::Find("run_b"));
    EXPECT_EQ(clip, AnimationLibrary::Find("run"));  // addresses stay put as clips are added
}

TEST_F(AnimationLibraryTest, MissingFilesAddNothing) {
    EXPECT_FALSE(AnimationLibrary::LoadList(folder.path + "/none.txt"));
    ASSERT_TRUE(AnimationLibrary::LoadList(Write("list.txt", "Clips 1 x\nfire " + folder.path + "/fire.txt\n")));
    EXPECT_FALSE(AnimationLibrary::Load("fire"));
    EXPECT_FALSE(AnimationLibrary::Load("fire"));
    EXPECT_FALSE(AnimationLibrary::Load("melee"));
    EXPECT_FALSE(AnimationLibrary::Find(""));
    float length = 7.0f;
    EXPECT_FALSE(AnimationLibrary::ClipLength("fire", length));
    EXPECT_EQ(7.0f, length);
}

}  // namespace
