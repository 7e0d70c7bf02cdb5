/*
 * Drives the editor session without a screen: keys, play, the start view and object placement act
 * directly on the fixture's world. Key presses go through a fake key query, and results are read
 * from the session's fields, its callbacks and the world's lists.
 */
#include "tools/LevelEditorSession.h"
#include "tests/core/MathExpect.h"
#include "tests/world/WorldFixture.h"
#include "tools/EditorKinds.h"
#include "tools/LevelWriter.h"
#include "units/Soldier.h"
#include "units/ai/AIManager.h"

#include <set>

namespace {

// Kept outside the fixture because HandleKeys is given a plain function, which can't capture a
// test's state.
std::set<int> pressedKeys;
bool IsPressed(int key) { return pressedKeys.count(key) != 0; }

class LevelEditorSessionTest : public WorldTest {
protected:
    // One call stands for one frame with these keys down; clearing them afterwards keeps them out
    // of the next press.
    void Press(std::set<int> keys) {
        pressedKeys = std::move(keys);
        session.HandleKeys(IsPressed);
        pressedKeys.clear();
    }

    LevelEditorSession session{world};
};

// Key 15 is Tab. From mode 0 the presses give 1, 2 and then wrap to 0, each reported through the
// callback.
TEST_F(LevelEditorSessionTest, TabCyclesThroughTheThreeModes) {
    std::vector<int> modes;
    session.modeChanged = [&](int mode) { modes.push_back(mode); };
    for (int i = 0; i < 3; ++i) Press({15});
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(session.mode, 0);
}

TEST_F(LevelEditorSessionTest, EditKeysActOnlyOutsidePlayerControlAndTheOthersAlways) {
    int exports = 0;
    session.exportCamera = [&] { ++exports; };
    Press({30, 59});  // A places a soldier, F1 exports
    EXPECT_EQ(world.soldiers.size(), 1u);
    EXPECT_EQ(exports, 1);
    Press({32});  // D deletes the placed, still selected soldier
    EXPECT_TRUE(world.soldiers.empty());

    Press({3, 50});  // 2 takes control, M hides the menu
    EXPECT_TRUE(session.playerControl);
    EXPECT_FALSE(session.menuShown);
    // Under player control the keys for placing, exporting and changing mode do nothing, while 2
    // still switches play on.
    Press({30, 59, 15, 2});
    EXPECT_TRUE(world.soldiers.empty());
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(session.mode, 0);
    EXPECT_TRUE(session.play);
}

TEST_F(LevelEditorSessionTest, PlaySwitchesTheAiOnlyForLevelsOrUnderPlayerControl) {
    struct Case {
        int fileKind;
        bool playerControl, on;
        unsigned char aiAfter;
    };
    // The second case is the odd one: with scripts and no player control, play goes on but the AI
    // stays off.
    const Case cases[] = {{LevelFileDialog::Levels, false, true, 1},
                          {LevelFileDialog::Scripts, false, true, 0},
                          {LevelFileDialog::Scripts, true, true, 1},
                          {LevelFileDialog::Levels, false, false, 0}};
    for (const Case& c : cases) {
        // Reset for each case, so that an enabled AI can only come from SetPlay.
        world.SetAiEnabled(false);
        session.files.fileKind = c.fileKind;
        session.playerControl = c.playerControl;
        Soldier* soldier = world.CreateSoldier(0, 0, {}, 0.0f);
        // Something is selected beforehand to show that SetPlay drops the selection, whether play
        // goes on or off.
        session.picking.Select(soldier, 1, {}, nullptr);
        session.SetPlay(c.on);
        EXPECT_EQ(session.play, c.on);
        EXPECT_EQ(world.aiEnabled, c.aiAfter) << c.fileKind << c.playerControl;
        EXPECT_EQ(session.picking.SelectedObject(), nullptr);
    }
}

// The eye sits 5 above the soldier, so z 3 becomes 8, and the target lies 1000 further along the
// facing: heading 0 takes x from 1 to 1001. Without a player soldier both arguments stay
// untouched.
TEST_F(LevelEditorSessionTest, TheStartViewNeedsAPlayerSoldierAndLooksAlongItsFacing) {
    Vec3 position = {7, 7, 7}, target = {7, 7, 7};
    SetPlayerSoldier(nullptr);
    EXPECT_FALSE(LevelEditorSession::ViewFromPlayerSoldier(position, target));
    EXPECT_TRUE(Near(position, {7, 7, 7}));
    SetPlayerSoldier(world.CreateSoldier(0, 0, {1, 2, 3}, 0.0f));
    ASSERT_TRUE(LevelEditorSession::ViewFromPlayerSoldier(position, target));
    EXPECT_TRUE(Near(position, {1, 2, 8}));
    EXPECT_TRUE(Near(target, {1001, 2, 8}, 1e-3f));
}

// Placing a soldier must not start the level's bots over: the goals stay (and are saved), the
// squads keep their members, and the obstacles that bots take cover behind stay where cover points.
TEST_F(LevelEditorSessionTest, PlacingASoldierKeepsTheBotsGoalsSquadsAndCover) {
    const std::string level = Write("goals.txt", "Soldiers\ncnt: 1\nhead\n0\t0\t(1,1,0)\t0\n\n"
                                                 "Goals\ncnt: 1\nhead\n0\t2\t3.0\t(5,5,0)\n");
    ASSERT_TRUE(world.LoadLevel(level, LevelAll));
    ASSERT_EQ(world.GoalCount(), 1);
    Soldier* first = world.soldiers.at(0);
    const Squad* squad = first->squad;
    ASSERT_NE(squad, nullptr);
    world.ai.buckets.AddObstacle(1.0f, 1.0f, 0.0f, 1.0f, 2.0f);
    // Cover points straight into the obstacle list, so rebuilding that list during placement would
    // leave the pointer dangling; hence both the list's size and the element's address are checked
    // below.
    first->bot.cover = &world.ai.buckets.obstacleCells.at(0).front();

    session.choices.objectKind = PlaceSoldier;
    // The level holds only side 0, so side 2 has no brain until this placement.
    session.choices.team = 2;
    ASSERT_TRUE(session.PlaceObject());
    EXPECT_EQ(world.GoalCount(), 1);
    EXPECT_NE(LevelText(world).find("Goals\ncnt: 1\n"), std::string::npos);
    EXPECT_EQ(first->squad, squad);
    ASSERT_EQ(world.ai.buckets.obstacleCells.at(0).size(), 1u);
    EXPECT_EQ(first->bot.cover, &world.ai.buckets.obstacleCells[0].front()) << "cover points at a live obstacle";
    const Soldier* placed = world.soldiers.back();
    ASSERT_NE(placed->squad, nullptr) << "a side new to the level gets a brain";
    EXPECT_EQ(placed->squad->brain, &world.ai.brains.at(2));
    // Steps the world once with the kept cover and the new squad in use.
    world.Update(0.1f);
}

}  // namespace
