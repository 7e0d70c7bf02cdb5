#include "app/Keyboard.h"
#include "app/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class KeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        ScriptedInput::Reset();
        ASSERT_TRUE(Keyboard::Start(nullptr, nullptr, false));
    }
    void TearDown() override { Keyboard::Release(); }

    // Polls once with the key down or up and records what the three queries say.
    std::string PollWith(int key, bool down) {
        ScriptedInput::Keyboard().keys[key] = down ? 0x80 : 0;
        Keyboard::Poll();
        return std::string(Keyboard::IsDown(key) ? "D" : "-") + (Keyboard::Pressed(key) ? "P" : "-") +
               (Keyboard::Released(key) ? "R" : "-");
    }
};

TEST_F(KeyboardTest, AHeldKeyIsPressedOnceAndReleasedOnce) {
    const int f = 0x21;
    EXPECT_EQ(PollWith(f, true), "DP-");
    EXPECT_EQ(PollWith(f, true), "D--");
    EXPECT_EQ(PollWith(f, true), "D--");
    EXPECT_EQ(PollWith(f, false), "--R");
    EXPECT_EQ(PollWith(f, false), "---");
    EXPECT_FALSE(Keyboard::IsDown(0x11));
    EXPECT_FALSE(Keyboard::IsDown(f + 256)) << "codes are taken modulo 256";
}

// Presses the key and lets it go between two polls, as a quick tap does over a slow frame.
void TapBetweenPolls(int key) { ScriptedInput::Keyboard().presses[key] = 0x80; }

TEST_F(KeyboardTest, ATapBetweenTwoPollsIsPressedOnceAndReleasedOnce) {
    const int escape = 0x01;
    PollWith(escape, false);
    TapBetweenPolls(escape);
    EXPECT_EQ(PollWith(escape, false), "DP-");
    EXPECT_EQ(PollWith(escape, false), "--R");
    EXPECT_EQ(PollWith(escape, false), "---");
    // Held, let go and pressed again between two polls: a second press.
    EXPECT_EQ(PollWith(escape, true), "DP-");
    TapBetweenPolls(escape);
    EXPECT_EQ(PollWith(escape, true), "DP-");
    EXPECT_EQ(PollWith(escape, true), "D--");
}

TEST_F(KeyboardTest, KeysHeldWhenTheFocusIsLostDoNotStayHeld) {
    const int w = 0x11;
    PollWith(w, true);
    ScriptedInput::Keyboard().pollFails = true;
    ScriptedInput::Keyboard().acquireFails = true;
    ScriptedInput::Keyboard().readFails = true;
    Keyboard::Poll();
    EXPECT_FALSE(Keyboard::IsDown(w));
    EXPECT_TRUE(Keyboard::Released(w));
    Keyboard::Poll();
    EXPECT_FALSE(Keyboard::IsDown(w));
    EXPECT_FALSE(Keyboard::Released(w));
}

TEST_F(KeyboardTest, ARegainedDeviceStartsWithEveryKeyUp) {
    const int space = 0x39;
    PollWith(space, true);
    ScriptedInput::Keyboard().pollFails = true;  // lost, and acquired again at once
    EXPECT_EQ(PollWith(space, true), "DP-") << "the key set was cleared by the acquisition";
}

TEST(KeyboardStart, FailsWhenTheDeviceCannotBeMade) {
    ScriptedInput::Reset();
    ScriptedInput::Keyboard().createFails = true;
    EXPECT_FALSE(Keyboard::Start(nullptr, nullptr, false));
}

}  // namespace
