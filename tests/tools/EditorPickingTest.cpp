/*
 * Runs the editor's selecting, carrying, dropping, deleting and placing against a real world, with
 * only the ray query and the screen projection scripted. A test aims the ray, builds a frame and
 * passes it to UpdateSelection, which acts on the hit, the click and the arrow keys. Objects such
 * as soldiers and weapons are selected from the ray's hit, while areas such as water and goals are
 * tracked apart, with their own record and state. PlaceObject feeds the same picking object, so a
 * new item is at once the selection or the current area.
 */
#include "tools/EditorPicking.h"
#include "physics/PhysicsSystem.h"
#include "tests/core/MathExpect.h"
#include "tests/world/WorldFixture.h"
#include "tools/EditorKinds.h"
#include "tools/EditorPlacement.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"

#include <algorithm>

namespace {

// An editor's picking over a world whose ray query is scripted: the ray meets `object` at
// objectPoint when one is set (and not skipped), else the ground at groundPoint.
class EditorPickingTest : public WorldTest {
protected:
    EditorPickingTest() {
        // The lambda reads the fixture's fields when it is called, so a test can change the target
        // or ground point between frames without setting the query again. It reports a hit even
        // when nothing is aimed at, because the ground is the fallback.
        picking.SetRayQuery([this](const Ray&, RayHit& hit, const void* skip) {
            if (object && object != skip) {
                hit.point = objectPoint;
                hit.part = object;
                hit.partKind = objectKind;
            } else {
                hit.point = groundPoint;
                hit.part = &world.terrain;
                hit.partKind = HitTerrain;
            }
            return true;
        });
        // Ten pixels to a world unit, with depth dropped, keeps the expected screen offsets easy
        // to work out.
        picking.SetProjector([](Vec3 p) { return Vec3{p.x * 10.0f, p.y * 10.0f, 0.0f}; });
    }

    // A null target makes the ray meet the ground again.
    void Aim(void* target, int kind, Vec3 point) {
        object = target;
        objectKind = kind;
        objectPoint = point;
    }

    // A frame looking straight down at (x, y) from 100 units up.
    EditorFrameInput Frame(float x, float y, bool click = false) const {
        EditorFrameInput input;
        input.pickRay = {{x, y, 100.0f}, {0.0f, 0.0f, -1.0f}};
        input.cameraPosition = {x, y, 100.0f};
        // A click counts on the frame where the button is released.
        input.leftReleased = click;
        return input;
    }

    Soldier* AddSoldier(Vec3 at) { return world.CreateSoldier(0, 0, at, 0.0f); }

    EditorPicking picking{world};
    void* object = nullptr;
    int objectKind = 0;
    Vec3 objectPoint = {0.0f, 0.0f, 0.0f};
    Vec3 groundPoint = {0.0f, 0.0f, 0.0f};
};

TEST_F(EditorPickingTest, ArrowsRaiseAndTurnTheSelectionFourTimesAsFastWithShift) {
    struct Case {
        bool up, down, left, right, shift;
        float rise, turn;
    };
    // Shift multiplies the step by four: 0.1 becomes 0.4 for height and 0.02 becomes 0.08 for
    // turning. In the last row up and right are held together, and only the turn takes effect.
    const Case cases[] = {{true, false, false, false, true, 0.4f, 0.0f},
                          {false, true, false, false, false, -0.1f, 0.0f},
                          {false, false, false, true, true, 0.0f, 0.08f},
                          {false, false, true, false, false, 0.0f, -0.02f},
                          {true, false, false, true, false, 0.0f, 0.02f}};
    for (const Case& c : cases) {
        Soldier* soldier = AddSoldier({1.0f, 2.0f, 3.0f});
        picking.Select(soldier, HitSoldier, soldier->GetPosition(), nullptr);
        EditorFrameInput input = Frame(0.0f, 0.0f);
        input.up = c.up, input.down = c.down, input.left = c.left, input.right = c.right, input.shift = c.shift;
        picking.UpdateSelection(input);
        // The scripted ground is at height 0, yet the expected height starts from the soldier's
        // own 3, so an arrow key frame must not pull the selection down to the ground hit.
        EXPECT_NEAR(soldier->GetPosition().z, 3.0f + c.rise, 1e-5f);
        EXPECT_NEAR(soldier->GetHeading(), c.turn, 1e-5f);
        world.RemoveSoldier(soldier);
    }
}

TEST_F(EditorPickingTest, AClickSelectsAnObjectThatFollowsTheCursorUntilTheNextClickAndEscapeRestoresIt) {
    Soldier* soldier = AddSoldier({1.0f, 2.0f, 0.0f});
    Aim(soldier, HitSoldier, {1.0f, 2.0f, 1.0f});
    EditorFrameInput click = Frame(1.0f, 2.0f, true);
    // The soldier at (1, 2) projects to (10, 20), so a cursor at (15, 22) gives the offset (5, 2)
    // checked below.
    click.mouseX = 15.0f;
    click.mouseY = 22.0f;
    picking.UpdateSelection(click);
    ASSERT_EQ(picking.SelectedObject(), soldier);
    EXPECT_TRUE(Near(picking.ScreenOffset(), Vec3{5.0f, 2.0f, 0.0f}));

    groundPoint = {7.0f, 8.0f, 0.5f};
    picking.UpdateSelection(Frame(7.0f, 8.0f));  // the ray skips the carried soldier
    EXPECT_TRUE(Near(soldier->GetPosition(), groundPoint));

    // Cancelling puts the soldier back where it stood when it was selected, not where the last
    // frame carried it, and also ends the selection.
    picking.CancelMove();
    EXPECT_TRUE(Near(soldier->GetPosition(), Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(picking.SelectedObject(), nullptr);

    picking.UpdateSelection(click);
    picking.UpdateSelection(Frame(7.0f, 8.0f));
    picking.UpdateSelection(Frame(7.0f, 8.0f, true));  // dropped where it is, nothing else taken
    EXPECT_EQ(picking.SelectedObject(), nullptr);
    EXPECT_TRUE(Near(soldier->GetPosition(), groundPoint));
}

TEST_F(EditorPickingTest, AClickOnTheTerrainSelectsNothingAndPicksAGoalWithinItsRadius) {
    world.AddTeam();
    AIGoal* goal = world.AddGoal(0, {10.0f, 0.0f, 2.0f}, 3.0f, 1);
    // The ground is put far below the goal so that the terrain hit can't be the nearer one.
    groundPoint = {0.0f, 0.0f, -50.0f};
    // The goal is centred at x = 10 with radius 3, so x = 14 is 4 away and misses, while x = 12 is
    // 2 away and hits.
    picking.UpdateSelection(Frame(14.0f, 0.0f, true));
    EXPECT_EQ(picking.AreaStateNow(), AreaIdle);
    picking.UpdateSelection(Frame(12.0f, 0.0f, true));
    EXPECT_EQ(picking.SelectedObject(), nullptr);
    EXPECT_EQ(picking.AreaRecord(), goal);
    EXPECT_EQ(picking.AreaStateNow(), AreaMoving);

    groundPoint = {20.0f, 5.0f, 0.0f};
    picking.UpdateSelection(Frame(20.0f, 5.0f));
    // The goal was grabbed 2 units to the right of its centre, so a cursor at x = 20 puts the
    // centre at 18. Its height becomes one above the ground hit.
    EXPECT_TRUE(Near(goal->position, Vec3{18.0f, 5.0f, 1.0f}));  // the grab offset is kept
    picking.UpdateSelection(Frame(20.0f, 5.0f, true));
    EXPECT_EQ(picking.AreaStateNow(), AreaIdle);
}

TEST_F(EditorPickingTest, TheClickThatDropsAnObjectPicksAnAreaOnlyWhenItIsNearerThanTheObjectHit) {
    Quad* water = world.AddWater({0, 0, 5}, {4, 0, 5}, {4, 4, 5}, {0, 4, 5});
    Soldier* soldier = AddSoldier({2.0f, 2.0f, 0.0f});
    Aim(soldier, HitSoldier, {2.0f, 2.0f, 1.0f});
    picking.Select(soldier, HitSoldier, soldier->GetPosition(), nullptr);
    // From height 100 the water at 5 is 95 away and the soldier's hit point at 1 is 99 away, so
    // the click that drops the soldier takes the water.
    picking.UpdateSelection(Frame(2.0f, 2.0f, true));
    EXPECT_EQ(picking.SelectedObject(), nullptr);
    EXPECT_EQ(picking.AreaRecord(), water);
    EXPECT_EQ(picking.AreaStateNow(), AreaMoving);

    picking.UpdateSelection(Frame(2.0f, 2.0f, true));  // releases the area, takes the soldier
    EXPECT_EQ(picking.AreaStateNow(), AreaIdle);
    EXPECT_EQ(picking.SelectedObject(), soldier);

    // The hit point now lies above the water, only 94 from the ray's start, so the area loses. The
    // soldier being dropped still has to count as the hit here: if it were skipped, the ray would
    // reach the ground at 0 and the water would win.
    objectPoint = {2.0f, 2.0f, 6.0f};
    picking.UpdateSelection(Frame(2.0f, 2.0f, true));
    EXPECT_EQ(picking.SelectedObject(), nullptr);
    EXPECT_EQ(picking.AreaRecord(), nullptr);
}

TEST_F(EditorPickingTest, APlacedWaterAreaIsStretchedByTheSecondClickAndPickedAgainByTheThird) {
    PlacementChoices choices;
    choices.objectKind = PlaceWater;
    ASSERT_TRUE(PlaceObject(world, picking, choices, {0.0f, 0.0f, 0.0f}));
    Quad* water = world.waters.at(0);
    groundPoint = {30.0f, 0.0f, 0.0f};
    picking.UpdateSelection(Frame(30.0f, 0.0f));
    // A newly placed area follows the cursor by its centre, one unit above the ground, with no
    // grab offset.
    EXPECT_TRUE(Near(Quad::Center(*water), Vec3{30.0f, 0.0f, 1.0f}));

    // The first click after placing ends the move and starts the stretch, the second settles it,
    // and the third picks the idle area up again. Only a fresh placement goes through the stretch:
    // water picked up later goes straight from moving to idle.
    const int states[] = {AreaResizing, AreaIdle, AreaMoving};
    for (int state : states) {
        picking.UpdateSelection(Frame(30.0f, 0.0f, true));
        EXPECT_EQ(picking.AreaStateNow(), state);
    }
}

TEST_F(EditorPickingTest, NothingDanglesWhenTheWorldDeletesWhatTheEditorHolds) {
    world.AddTeam();
    Soldier* soldier = AddSoldier({1.0f, 1.0f, 0.0f});
    Aim(soldier, HitSoldier, {1.0f, 1.0f, 1.0f});
    picking.UpdateSelection(Frame(1.0f, 1.0f, true));
    ASSERT_EQ(picking.Hovered(), soldier);
    ASSERT_EQ(picking.Remembered(), soldier);
    // The script must stop returning the soldier before it is deleted, or the next frame would be
    // handed a dead pointer as its hit.
    Aim(nullptr, 0, {});
    world.RemoveSoldier(soldier);
    picking.UpdateSelection(Frame(3.0f, 3.0f));
    // Cancelling normally writes the old position back, so this would touch freed memory if the
    // selection still named the removed soldier.
    picking.CancelMove();
    EXPECT_EQ(picking.SelectedObject(), nullptr);
    EXPECT_EQ(picking.Hovered(), nullptr);
    EXPECT_EQ(picking.Remembered(), nullptr);

    PlacementChoices choices;
    choices.objectKind = PlaceGoal;
    ASSERT_TRUE(PlaceObject(world, picking, choices, {}));
    // AreaRecord is an untyped pointer, so the cast holds only because a goal was the last thing
    // placed.
    world.RemoveGoal(static_cast<AIGoal*>(picking.AreaRecord()));
    picking.UpdateSelection(Frame(3.0f, 3.0f));
    EXPECT_EQ(picking.AreaRecord(), nullptr);
    EXPECT_EQ(picking.AreaStateNow(), AreaIdle);
}

TEST_F(EditorPickingTest, DeleteRemovesTheSelectionOrAreaButNeverThePlayersSoldier) {
    Soldier* player = AddSoldier({0.0f, 0.0f, 0.0f});
    SetPlayerSoldier(player);
    picking.Select(player, HitSoldier, {}, nullptr);
    picking.DeleteSelected();
    EXPECT_EQ(world.soldiers.size(), 1u);
    // A refused delete keeps the selection, unlike a successful one, which clears it.
    EXPECT_EQ(picking.SelectedObject(), player);

    Weapon* weapon = world.CreateWeapon(2, 1);
    world.AddDroppedWeapon(weapon);
    picking.Select(weapon, HitWeapon, {}, nullptr);
    picking.DeleteSelected();
    // The count compares addresses only and doesn't read the deleted weapon.
    EXPECT_EQ(std::count(world.weapons.begin(), world.weapons.end(), weapon), 0);
    EXPECT_EQ(picking.SelectedObject(), nullptr);

    PlacementChoices choices;
    choices.objectKind = PlaceGrass;
    ASSERT_TRUE(PlaceObject(world, picking, choices, {}));
    // Grass is an area rather than a selected object, so the same call has to remove the current
    // area too.
    picking.DeleteSelected();
    EXPECT_TRUE(world.grasses.empty());
    EXPECT_EQ(picking.AreaRecord(), nullptr);
}

TEST_F(EditorPickingTest, DeleteLeavesAGrenadeOrWeaponThatASoldierHasTakenSinceItWasSelected) {
    Soldier* soldier = AddSoldier({0.0f, 0.0f, 0.0f});
    PlacementChoices choices;
    choices.objectKind = PlaceGrenade;
    ASSERT_TRUE(PlaceObject(world, picking, choices, {}));
    auto* grenade = static_cast<GrenadePickup*>(picking.SelectedObject());
    ASSERT_NE(grenade, nullptr);
    // As the soldier's pick-up takes a grenade he touches.
    soldier->grenades.push_back(world.RemoveDroppedGrenade(grenade));
    // The soldier now owns the grenade, so deleting only lets go of the selection and leaves the
    // pickup in the world's list.
    picking.DeleteSelected();
    EXPECT_EQ(std::count(world.grenadePickups.begin(), world.grenadePickups.end(), grenade), 1);
    EXPECT_EQ(picking.SelectedObject(), nullptr);

    choices.objectKind = PlaceWeapon;
    ASSERT_TRUE(PlaceObject(world, picking, choices, {}));
    auto* weapon = static_cast<Weapon*>(picking.SelectedObject());
    ASSERT_NE(weapon, nullptr);
    // PickUpWeapon takes the weapon in reach, so that has to be set first. The assertion after it
    // proves the soldier really holds the weapon before the delete is tried.
    soldier->SetWeaponInReach(weapon);
    soldier->PickUpWeapon();
    ASSERT_EQ(soldier->CurrentWeapon(), weapon);
    picking.DeleteSelected();
    EXPECT_EQ(std::count(world.weapons.begin(), world.weapons.end(), weapon), 1);
    EXPECT_EQ(soldier->CurrentWeapon(), weapon);
}

TEST_F(EditorPickingTest, PlacementCreatesTheChosenKindAndSelectsItOrRefusesWhatCannotExist) {
    world.AddTeam();
    struct Case {
        int kind, team, weaponType;
        bool placed;
        int selectedKind, areaKind;
    };
    // Zero in both kind columns means that nothing was selected. A flag is refused as a plain
    // weapon but accepted under its own kind, where it is selected as a weapon, and a control
    // point is selected as a generic object. Goals are refused for teams 5 and -1, and a control
    // point for team -1.
    const Case cases[] = {{PlaceSoldier, 1, 1, true, HitSoldier, 0},
                          {PlaceGeneric, 0, 1, true, HitGeneric, 0},
                          {PlaceVehicle, 0, 1, true, HitVehicle, 0},
                          {PlaceGrenade, 0, 1, true, HitGrenade, 0},
                          {PlaceWeapon, 0, 3, true, HitWeapon, 0},
                          {PlaceWeapon, 0, Weapon::FlagKind, false, 0, 0},
                          {PlaceWeapon, 0, -1, false, 0, 0},
                          {PlaceFlag, 1, 1, true, HitWeapon, 0},
                          {PlaceControlPoint, 1, 1, true, HitGeneric, 0},
                          {PlaceControlPoint, -1, 1, false, 0, 0},
                          {PlaceGoal, 1, 1, true, 0, AreaGoal},
                          {PlaceGoal, 5, 1, false, 0, 0},
                          {PlaceGoal, -1, 1, false, 0, 0},
                          {PlaceTree, 0, 1, true, 0, AreaTrees},
                          {PlaceSoldier, -2, 1, false, 0, 0}};
    for (const Case& c : cases) {
        // A new picking object for each case keeps an earlier selection from hiding a refusal. The
        // world is shared, so placed items add up and are counted after the loop.
        EditorPicking fresh(world);
        PlacementChoices choices;
        choices.objectKind = c.kind;
        choices.team = c.team;
        choices.weaponType = c.weaponType;
        choices.genericModelPath = "data\\models\\objects\\crate.mbm";
        EXPECT_EQ(PlaceObject(world, fresh, choices, {4.0f, 5.0f, 6.0f}), c.placed) << c.kind << " " << c.team;
        EXPECT_EQ(fresh.SelectedKind(), c.selectedKind) << c.kind;
        EXPECT_EQ(fresh.AreaKindNow(), c.areaKind) << c.kind << " " << c.team;
    }
    // Two soldier rows ran, for teams 1 and -2, so a single soldier shows that the refused one
    // left nothing behind. The goal count shows the same for its two refused rows.
    EXPECT_EQ(world.soldiers.size(), 1u);
    EXPECT_EQ(world.soldiers[0]->team, 1);
    EXPECT_EQ(world.flags.at(0)->team, 1);
    EXPECT_EQ(world.controlPoints.at(0)->ownerTeam, 1);
    EXPECT_EQ(world.GoalCount(), 1);
    EXPECT_EQ(world.droppedGrenades.at(0)->type, 1) << "the editor places grenades of type 1";
}

}  // namespace
