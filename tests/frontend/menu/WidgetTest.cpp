/*
 * Checks how single menu widgets answer the mouse, typed keys and set values, without a menu
 * around them. Several tests feed a table of inputs to one widget through HandleMouse, whose
 * result says whether the widget has something to report, and then read its value, focus or hover
 * state. The widget keeps its state from row to row, so the order of the rows matters. Where sizes
 * of text or pictures count, a FixedMetrics object is created before the widget, which makes the
 * pixel positions predictable.
 */
#include "app/TextInput.h"
#include "frontend/menu/CButton.h"
#include "frontend/menu/CCheckBox.h"
#include "frontend/menu/CDropDown.h"
#include "frontend/menu/CSlider.h"
#include "frontend/menu/CSprite.h"
#include "frontend/menu/CTextBox.h"
#include "tests/frontend/FixedMetrics.h"

#include <gtest/gtest.h>

namespace {

struct Input {
    float x, y;
    bool click;
};

// The borders belong to the button: it spans 10 to 110 and 10 to 30, so (110, 30) activates it
// while x = 111 or y = 31 misses. Hovering needs no click.
TEST(Widgets, AButtonIsActivatedByAClickInsideItsBordersOnly) {
    CButton button(false, 0, 1, "Go", 10, 10, 100, 20, false);
    struct Case {
        Input in;
        bool activated, hover;
    } cases[] = {
        {{10, 10, true}, true, true},    {{110, 30, true}, true, true},   {{50, 20, false}, false, true},
        {{111, 20, true}, false, false}, {{50, 31, false}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.activated, button.HandleMouse(c.in.x, c.in.y, c.in.click, 0, false)) << c.in.x << "," << c.in.y;
        EXPECT_EQ(c.hover, button.IsHovered());
    }
}

TEST(Widgets, ADropDownOpensSelectsAndClosesRowByRow) {
    CDropDown dropDown(0, 1, "Quality", {"Low", "Mid", "High"}, 0, 0, 100, 10, false);
    // One drop-down runs through all rows, each starting from the state the last one left. The box
    // covers y 0 to 10 and the items follow in rows of 10, so y = 25 is row 1, "Mid".
    struct Case {
        Input in;
        bool activated, open;
        int selected, hovered;
    } cases[] = {
        {{50, 25, true}, false, false, 0, CDropDown::NoRow},  // a row while closed is not there
        {{50, 5, true}, true, true, 0, CDropDown::BoxRow},
        {{50, 25, false}, false, true, 0, 1},
        {{50, 25, true}, true, false, 1, 1},
        {{50, 5, true}, true, true, 1, CDropDown::BoxRow},
        {{50, 40, true}, true, false, 2, 2},  // the bottom border is the last row's
        {{50, 5, true}, true, true, 2, CDropDown::BoxRow},
        {{150, 25, true}, false, false, 2, CDropDown::NoRow},  // elsewhere: closes, no report
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << " click " << c.in.click);
        EXPECT_EQ(c.activated, dropDown.HandleMouse(c.in.x, c.in.y, c.in.click, 0, false));
        EXPECT_EQ(c.open, dropDown.HasFocus());
        EXPECT_EQ(c.selected, dropDown.GetValue());
        EXPECT_EQ(c.hovered, dropDown.hovered);
    }
    EXPECT_EQ("High", dropDown.GetText());
}

TEST(Widgets, ADropDownWithoutItemsOrHeightSelectsNothing) {
    CDropDown empty(0, 1, "", {}, 0, 0, 100, 10, false);
    EXPECT_TRUE(empty.HandleMouse(5, 5, true, 0, false));
    // y = 15 would be the first row, but there is no item to pick, so the click reports nothing.
    EXPECT_FALSE(empty.HandleMouse(5, 15, true, 0, false));
    EXPECT_EQ("", empty.GetText());
    CDropDown flat(0, 1, "", {"a", "b"}, 0, 0, 100, 0, false);
    // Rows are as high as the box, so a height of 0 gives no row to work out from y.
    EXPECT_EQ(CDropDown::NoRow, flat.ItemRowAt(5, 0));
    flat.SetValue(1);
    // With two items only 0 and 1 are valid; 2 and -1 leave the selection at 1.
    flat.SetValue(2);
    flat.SetValue(-1);
    EXPECT_EQ(1, flat.GetValue());
}

TEST(Widgets, ATextBoxTakesWhatFitsAndBackspaceSparesTheCaret) {
    FixedMetrics metrics;  // 10 pixels a character at size 20
    CTextBox box(0, 1, "", 0, 0, 100, 20, false);
    EXPECT_FALSE(box.HandleMouse(5, 5, false, 'a', false)) << "typing needs the focus";
    EXPECT_EQ("", box.text);
    EXPECT_TRUE(box.HandleMouse(5, 5, true, 0, false));
    // The box is 100 pixels wide and takes ten characters of 10 pixels, so "k" and "l" are
    // dropped.
    for (char c : std::string("abcdefghijkl")) box.HandleMouse(5, 5, false, c, false);
    EXPECT_EQ("abcdefghij", box.text);
    box.HandleMouse(5, 5, false, TextKeyBackspace, false);
    // Character 8 erases nothing: only TextKeyBackspace, one line up, took the "j" away.
    box.HandleMouse(5, 5, false, 8, false);
    EXPECT_EQ("abcdefghi", box.text);
    // The caret is a real "I" at the end of the text, so typing and erasing have to work in front
    // of it, and ending the edit has to remove it.
    box.Update(0.5f);  // the caret shows
    EXPECT_EQ("abcdefghiI", box.text);
    box.HandleMouse(5, 5, false, TextKeyBackspace, false);
    EXPECT_EQ("abcdefghI", box.text);
    box.HandleMouse(5, 5, false, 'z', false);
    EXPECT_EQ("abcdefghzI", box.text);
    EXPECT_TRUE(box.HandleMouse(200, 5, true, 0, false)) << "leaving an edit commits it";
    EXPECT_EQ("abcdefghz", box.text);
    EXPECT_FALSE(box.HasFocus());
    EXPECT_FALSE(box.HandleMouse(200, 5, true, 0, false));
    box.HandleMouse(5, 5, true, 0, false);
    box.Update(0.5f);
    EXPECT_EQ("abcdefghzI", box.text) << "the first blink after an edit adds the caret";
}

TEST(Widgets, ASpriteAnimationRunsOnceThroughItsFrames) {
    FixedMetrics metrics;
    CSprite sprite(0, 1, {"a.png", "b.png"}, 0, 0, 2, 3, false);
    EXPECT_FLOAT_EQ(32.0f, sprite.w);
    EXPECT_FLOAT_EQ(48.0f, sprite.h);
    // Each frame lasts half a second: 0.3 + 0.25 s passes it and shows frame 1, and the next 0.55
    // s ends the run back on frame 0, where it stays.
    sprite.Animate(true, false, -0.5f);
    const struct {
        float dt;
        int frame;
        bool playing;
    } steps[] = {{0.3f, 0, true}, {0.25f, 1, true}, {0.3f, 1, true}, {0.25f, 0, false}, {1.0f, 0, false}};
    for (const auto& step : steps) {
        sprite.Update(step.dt);
        EXPECT_EQ(step.frame, sprite.frame);
        EXPECT_EQ(step.playing, sprite.playing);
    }
    sprite.SetFrame(2);
    EXPECT_EQ(0, sprite.frame);
    EXPECT_EQ(nullptr, sprite.GetFrames(2));
}

TEST(Widgets, ACheckBoxChecksTheItemWhoseBoxIsClicked) {
    FixedMetrics metrics;  // boxes 16 by 16; labels at size 15 take 7.5 pixels a character
    CCheckBox boxes(0, 1, {"On", "Off"}, 100, 100, 300, 20, false);
    // The second box starts 51 pixels in: 16 for the first box, 15 for "On" (two characters of
    // 7.5) and 20 more.
    ASSERT_EQ((std::vector<float>{0.0f, 51.0f}), boxes.offsets);
    struct Case {
        Input in;
        bool activated;
        int checked;
    } cases[] = {
        {{160, 110, true}, true, 1},  {{120, 110, true}, false, 1},  {{100, 105, true}, true, 0},
        {{160, 104, true}, false, 0}, {{167, 121, false}, false, 0},
    };
    // The boxes stand at y 105 to 121, borders included. So (100, 105) is the first box's corner,
    // (160, 104) lies just above the second, and (120, 110) is on a label, which does not check
    // anything.
    for (const Case& c : cases) {
        EXPECT_EQ(c.activated, boxes.HandleMouse(c.in.x, c.in.y, c.in.click, 0, false)) << c.in.x << "," << c.in.y;
        EXPECT_EQ(c.checked, boxes.GetValue());
    }
    EXPECT_TRUE(boxes.hover);
    EXPECT_FALSE(boxes.HasFocus());
}

TEST(Widgets, ASliderDragsItsHandleToTheNearestStep) {
    FixedMetrics metrics;  // a 16-pixel handle
    CSlider slider(0, 1, 4, 100, 0, 200, 20, false);
    slider.Update(0);
    const struct {
        // Four steps over 200 pixels are 50 each, counted from x = 100: 160 is 1.2 steps and gives
        // 1, 190 is 1.8 and gives 2, and 400 is held at the last step, 4.
        float x;
        bool down, activated, dragging;
        int value;
    } steps[] = {
        {120, true, false, false, 0},  // not on the handle
        {107, true, true, true, 0},    {160, true, true, true, 1},
        {400, true, true, true, 4},    {190, false, true, false, 2},  // the release reports too
        {190, false, false, false, 2},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(step.activated, slider.HandleMouse(step.x, 10, false, 0, step.down)) << step.x;
        EXPECT_EQ(step.dragging, slider.HasFocus());
        EXPECT_EQ(step.value, slider.GetValue());
    }
    for (int value : {5, -1, 4}) slider.SetValue(value);
    EXPECT_EQ(4, slider.GetValue());
    CSlider noSteps(0, 2, 0, 0, 0, 200, 20, false);
    // Set by hand to reach the release at once; with no steps to divide the width by, the value
    // has to stay 0.
    noSteps.dragging = true;
    EXPECT_TRUE(noSteps.HandleMouse(150, 10, false, 0, false));
    EXPECT_EQ(0, noSteps.GetValue());
}

}  // namespace
