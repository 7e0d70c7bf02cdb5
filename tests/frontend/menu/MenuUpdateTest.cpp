/*
 * Steps menus frame by frame with scripted input and checks what each update reports: the id of
 * the widget taken, or 0. Step sets the mouse position, the left button and the frame time; the
 * right button, the widen key and the typed character stay as a test left them, so tests must
 * clear them themselves. The checks cover opening and closing, overlapping widgets, moving a
 * widget with the right button, focus, groups and typing. MenuEase is checked on its own, without
 * a menu.
 */
#include "frontend/menu/CMenu.h"
#include "frontend/menu/MenuGlobals.h"
#include "tests/frontend/menu/MenuFixture.h"

namespace {

using MenuUpdate = MenuFixture;

TEST_F(MenuUpdate, ANewMenuReportsAtOnceButNothingWhileOpeningOrClosing) {
    CMenu menu;
    menu.AddButton(false, 0, 7, "Go", 0, 0, 100, 20, false);
    menu.AddDropDown(0, 8, "", {"a", "b"}, 200, 0, 100, 20, false);
    EXPECT_EQ(7, Step(menu, 10, 10, true));
    menu.Open();
    EXPECT_EQ(0, Step(menu, 250, 10, true, false, 0.1f));
    EXPECT_TRUE(menu.Find(8)->HasFocus()) << "widgets still take their input while opening";
    EXPECT_EQ(menu.Find(8), menu.Focused());
    // The two frames so far add up to 0.2 s, which is not yet enough to open; the next 0.05 s is.
    EXPECT_EQ(0, Step(menu, 10, 10, true, false, 0.1f));
    EXPECT_TRUE(menu.IsOpening());
    // The drop-down was clicked first and has the higher id, 8, yet the button's 7 is reported: a
    // later click replaces the one being held back.
    EXPECT_EQ(7, Step(menu, 10, 10, false, false, 0.05f)) << "the last click made while opening, once open";
    EXPECT_FALSE(menu.IsOpening());
    EXPECT_EQ(0, Step(menu, 10, 10, false)) << "reported once";
    EXPECT_EQ(7, Step(menu, 10, 10, true));
    menu.Close();
    EXPECT_EQ(0, Step(menu, 10, 10, true, false, 0.3f));
    EXPECT_TRUE(menu.HasClosed());
    EXPECT_EQ(0, Step(menu, 10, 10, true));
}

TEST_F(MenuUpdate, OverlappingWidgetsBothTakeTheClickAndTheHigherIdIsReported) {
    CMenu menu;
    menu.AddButton(false, 0, 3, "a", 0, 0, 100, 20, false);
    menu.AddButton(false, 0, 9, "b", 50, 0, 100, 20, false);
    menu.AddButton(false, 0, 12, "hidden", 0, 0, 100, 20, true);
    // At x 60 the cursor is on both the first button, 0 to 100, and the second, 50 to 150. The
    // hidden one lies there too and has the highest id, but takes no part.
    EXPECT_EQ(9, Step(menu, 60, 10, true));
    EXPECT_TRUE(menu.Find(3)->IsHovered());
    EXPECT_FALSE(menu.Find(12)->IsHovered());
}

TEST_F(MenuUpdate, TheRightButtonPicksAWidgetUpMovesAndWidensItAndDropsIt) {
    Write("m.txt", "Buttons\ncnt: 1\nh\n0\t4\t(0.00,0.00)\t(100,20)\t0\tGo\n");
    {
        CMenu menu;
        ASSERT_TRUE(menu.Load(GamePath("m.txt")));
        CMenuWidget& button = *menu.Find(4);
        Step(menu, 10, 5);  // the latch a new menu starts with goes
        input.rightDown = true;
        // The grab point, 10 right and 5 below the corner, is kept for the whole move: a cursor at
        // (522, 389) puts the corner at (512, 384).
        EXPECT_EQ(0, Step(menu, 10, 5));
        EXPECT_EQ(&button, menu.Dragged());
        EXPECT_EQ(0, Step(menu, 300, 300, true)) << "latched while the button is held";
        EXPECT_EQ(0.0f, button.x);
        input.rightDown = false;
        input.rightReleased = true;
        EXPECT_EQ(0, Step(menu, 300, 300, true));
        input.rightReleased = false;
        input.widenKey = true;
        // Thirty frames with the key held widen the button from 100 to 130, one pixel a frame at
        // this frame time.
        for (int frame = 0; frame < 30; ++frame) Step(menu, 522, 389);
        input.widenKey = false;
        EXPECT_EQ(130.0f, button.w);
        EXPECT_EQ(512.0f, button.x);
        EXPECT_EQ(384.0f, button.y);
        input.rightDown = true;
        Step(menu, 522, 389);
        EXPECT_EQ(nullptr, menu.Dragged());
        input.rightDown = false;
        Step(menu, 600, 600);
        EXPECT_EQ(512.0f, button.x) << "dropped where it was";
    }
    EXPECT_NE(std::string::npos, Read("m.txt").find("0\t4\t(0.50,0.50)\t(130,20)\t0\tGo\n"));
}

TEST_F(MenuUpdate, RemovingTheDraggedOrFocusedWidgetLeavesNothingPointingAtIt) {
    CMenu menu;
    menu.AddDropDown(0, 1, "", {"a"}, 0, 0, 100, 20, false);
    menu.AddButton(false, 0, 2, "b", 200, 0, 100, 20, false);
    EXPECT_EQ(1, Step(menu, 10, 10, true));
    ASSERT_NE(nullptr, menu.Focused());
    // A frame without the right button comes before the one that presses it. The drop-down keeps
    // the focus meanwhile, so both pointers are set when the widgets are removed.
    Step(menu, 210, 10);
    input.rightDown = true;
    Step(menu, 210, 10);
    ASSERT_NE(nullptr, menu.Dragged());
    EXPECT_TRUE(menu.Remove(1));
    EXPECT_TRUE(menu.Remove(2));
    EXPECT_EQ(nullptr, menu.Focused());
    EXPECT_EQ(nullptr, menu.Dragged());
    input.rightDown = false;
    // The widen key acts on the dragged widget, so these frames would reach a removed one if the
    // menu still pointed at it. They have no expectations; getting through them is the test.
    input.widenKey = true;
    Step(menu, 10, 10);
    Step(menu, 10, 10);
}

TEST_F(MenuUpdate, ShowGroupLeavesGroupZeroAlone) {
    CMenu menu;
    menu.AddPlain(0, 1, "zero", 0, 0, 1, 1, true);
    menu.AddPlain(1, 2, "one", 0, 0, 1, 1, false);
    menu.AddPlain(2, 3, "two", 0, 0, 1, 1, true);
    // Showing group 2 hides group 1, but the hidden widget of group 0 stays hidden. It appears
    // only when group 0 itself is asked for.
    menu.ShowGroup(2, true);
    EXPECT_TRUE(menu.Find(1)->hidden);
    EXPECT_TRUE(menu.Find(2)->hidden);
    EXPECT_FALSE(menu.Find(3)->hidden);
    EXPECT_EQ(2, menu.CurrentGroup());
    menu.ShowGroup(0, false);
    EXPECT_FALSE(menu.Find(1)->hidden);
    EXPECT_EQ(menu.Find(3), menu.FindByText("two"));
}

TEST_F(MenuUpdate, TheTypedCharacterReachesTheTextBoxBeingEdited) {
    CMenu menu;
    menu.AddTextBox(0, 5, "", 0, 0, 100, 20, false);
    EXPECT_EQ(5, Step(menu, 10, 10, true));
    // The menu works on the fixture's own input and sets the character back to 0 once it is used;
    // otherwise the next frame would type it again.
    input.key = 'k';
    EXPECT_EQ(0, Step(menu, 10, 10));
    EXPECT_EQ(0, input.key) << "the character is taken";
    EXPECT_EQ("k", menu.Find(5)->GetText());
}

TEST(MenuEase, RunsFromZeroToItsEndWithTheGivenSlope) {
    // With these arguments the curve is the square of t, so 0.5 gives 0.25.
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_FLOAT_EQ(t * t, MenuEase(t, 0, 1, 1, 1));
    EXPECT_FLOAT_EQ(3.0f, MenuEase(1.0f, 2.0f, 3.0f, 0.5f, 0.25f));
    // The curve starts at 0, so its value at a small t divided by t is close to its starting
    // slope, the second argument.
    EXPECT_NEAR(2.0f, MenuEase(1e-3f, 2.0f, 3.0f, 0.5f, 0.25f) / 1e-3f, 1e-2f);
}

}  // namespace
