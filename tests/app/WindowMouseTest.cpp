/*
 * Sends raw mouse messages to a fresh tracker and checks the position, button and wheel state it
 * derives from them, as well as its return value, which is false for some messages that still
 * change the state.
 */
#include "app/WindowMouse.h"
#include "app/WindowsMessages.h"

#include <gtest/gtest.h>

namespace {

using namespace WindowsMessages;

// lParam of a mouse message: x in the low word, y in the high word.
intptr_t Point(int x, int y) {
    // Each coordinate is cut to 16 bits before it is widened, or the sign bits of a negative x
    // would overwrite y. Point(-4, -9) gives 0xFFF7FFFC.
    return static_cast<intptr_t>(static_cast<uint16_t>(x) | static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16);
}
uintptr_t WheelSteps(int delta) { return static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16; }

TEST(WindowMouse, MovesKeepThePreviousPositionAndReadSignedWords) {
    WindowMouse mouse;
    EXPECT_TRUE(mouse.HandleMessage(MouseMove, 0, Point(300, 200)));
    EXPECT_TRUE(mouse.HandleMessage(MouseMove, 0, Point(-4, -9)));
    EXPECT_EQ(mouse.X(), -4);
    EXPECT_EQ(mouse.Y(), -9);
    EXPECT_EQ(mouse.PreviousX(), 300);
    EXPECT_EQ(mouse.PreviousY(), 200);
}

TEST(WindowMouse, ButtonsAndWheel) {
    WindowMouse mouse;
    EXPECT_TRUE(mouse.HandleMessage(LeftButtonDown, 0, 0));
    EXPECT_FALSE(mouse.HandleMessage(LeftButtonUp, 0, 0));
    // A press is remembered after the release, until Clear; Clear leaves the held state alone, as
    // the right button shows below.
    EXPECT_TRUE(mouse.LeftPressed());
    EXPECT_FALSE(mouse.LeftDown());
    EXPECT_TRUE(mouse.HandleMessage(RightButtonDown, 0, 0));
    EXPECT_TRUE(mouse.RightDown());
    EXPECT_FALSE(mouse.HandleMessage(MouseWheel, WheelSteps(-240), 0));
    EXPECT_EQ(mouse.Wheel(), 2) << "towards the user is positive";
    mouse.HandleMessage(MouseWheel, WheelSteps(120), 0);
    // A step of 120 counts as one with the sign turned. The result is -1 and not 2 - 1 = 1, so a
    // message replaces the previous wheel value.
    EXPECT_EQ(mouse.Wheel(), -1);
    mouse.Clear();
    EXPECT_FALSE(mouse.LeftPressed());
    EXPECT_FALSE(mouse.RightPressed());
    EXPECT_TRUE(mouse.RightDown());
    EXPECT_EQ(mouse.Wheel(), 0);
    EXPECT_FALSE(mouse.HandleMessage(WindowsMessages::Char, 'a', 0));
}

}  // namespace
