/*
 * Checks the two text builders of the editor screen: the overlay lines made from an EditorOverlay,
 * and the hover text made from an object pointer and its hit kind. The hover cases fill the global
 * type tables first, since names are looked up there by type index.
 */
#include "tools/EditorTexts.h"
#include "physics/PhysicsSystem.h"
#include "tests/world/WorldFixture.h"
#include "units/SoldierType.h"
#include "units/Weapon.h"
#include "units/WeaponType.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"

namespace {

// The initialiser runs in field order: three points, the script name, the level name, play, player
// control. An empty name prints as None, and numbers are rounded to two decimals, so 4.5 becomes
// 4.50.
TEST(EditorTextsTest, TheOverlayNamesFilesWithoutTheirFoldersOrDoubledExtensions) {
    EditorOverlay overlay{{1, 2, 3}, {4.5f, -5, 6}, {0, 0, 0.25f}, "", "data\\levels\\land03.txt", true, false};
    EXPECT_EQ(InfoOverlayText(overlay), "Cam Pos: (1.00, 2.00, 3.00)\nCam Tar: (4.50, -5.00, 6.00)\n"
                                        "Ray Pt: (0.00, 0.00, 0.25)\nScript: None\nLevel: land03.txt\n"
                                        "Play: true\nPlayer Control: false\n");
    overlay.scriptName = "scripts\\intro.lua";
    overlay.levelName.clear();
    overlay.playerControl = true;
    const std::string text = InfoOverlayText(overlay);
    EXPECT_NE(text.find("Script: intro.lua\nLevel: None\n"), std::string::npos);
    EXPECT_NE(text.find("Player Control: true\n"), std::string::npos);
}

class EditorHoverTextTest : public WorldTest {
protected:
    ~EditorHoverTextTest() override {
        SoldierTypes.clear();
        WeaponTypes.clear();
    }
};

// Type 1 is the last soldier row, so the soldier of type 7 lies past the table and gets an empty
// name rather than a bad read.
TEST_F(EditorHoverTextTest, EachObjectKindNamesItsTypeAndTeam) {
    SoldierTypes.resize(2);
    SoldierTypes[1].name = "Rocketeer";
    WeaponTypes.resize(3);
    WeaponTypes[2].name = "Rifle";
    GrenadeTypes.resize(1);
    GrenadeTypes[0].name = "Frag";
    Soldier* soldier = world.CreateSoldier(1, 2, {}, 0.0f);
    GenericObject* crate = world.CreateGeneric("data\\models\\objects\\crate.mbm", {}, 0.0f);
    crate->physicsKind = GenericSimulatedHeavy;
    crate->ownerTeam = 3;
    Weapon* weapon = world.CreateWeapon(2, 1);
    weapon->team = 1;
    GrenadePickup* pickup = world.CreateGrenadePickup();
    Soldier* unknown = world.CreateSoldier(7, 0, {}, 0.0f);
    // The pointer is untyped, so the hit kind beside it decides how it is read; a null vehicle
    // still yields a text, and terrain yields none.
    const std::pair<std::pair<void*, int>, std::string> cases[] = {
        {{soldier, HitSoldier}, "Unit: Rocketeer\nTolvane#: 2"},
        {{unknown, HitSoldier}, "Unit: \nTolvane#: 0"},
        {{nullptr, HitVehicle}, "Vehicle: Unknown\n"},
        {{crate, HitGeneric}, "Generic: crate.mbm\nMobile: true\nTolvane: 3"},
        {{weapon, HitWeapon}, "Weapon: Rifle\nTolvane: 1"},
        {{pickup, HitGrenade}, "Grenade: Frag\n"},
        {{&world.terrain, HitTerrain}, ""},
    };
    for (const auto& [hit, text] : cases) EXPECT_EQ(HoverText(hit.first, hit.second), text) << hit.second;
}

}  // namespace
