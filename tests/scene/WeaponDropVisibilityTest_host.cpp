#include "app/DirectInputKeys.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "core/Clock.h"
#include "scene/CameraPair.h"
#include "scene/VisibilityUpdater.h"
#include "tests/units/ScriptedControllerInput.h"
#include "tests/units/SoldierFixture.h"
#include "units/PlayerController.h"
#include "units/Weapon.h"

#include <algorithm>

namespace {

// The player's soldier drops weapon after weapon by key while the world's visibility thread culls
// every weapon's bones: the flags the drop shows and hides are the ones the thread reads. Under
// ThreadSanitizer a write outside the world lock is reported.
class WeaponDropVisibilityTest : public SoldierTest {
protected:
    ~WeaponDropVisibilityTest() override { world.visibility->SetEnabled(false); }

    void Frame(int key) {
        std::fill(std::begin(ScriptedInput::Keyboard().keys), std::end(ScriptedInput::Keyboard().keys), 0);
        if (key >= 0) ScriptedInput::Keyboard().keys[key] = 0x80;
        Keyboard::Poll();
        Mouse::Poll();
        controller.Update(1.0f / 30.0f);
    }

    PlayerController& controller = PlayerController::Instance();
    CameraPair cameras;
    ScriptedControllerInput input{world, cameras};
};

TEST_F(WeaponDropVisibilityTest, DroppingWeaponsByKeyChangesWhatTheThreadCullsOnlyUnderTheWorldLock) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier);
    soldier->body.onTerrain = 1;
    controller.SetSoldier(soldier);
    constexpr int kWeapons = 40;
    for (int i = 0; i < kWeapons; ++i) {
        Weapon* weapon = world.CreateWeapon(1, 1);
        weapon->model.CreateEmpty(false);
        weapon->SetHidden(true);
        soldier->weapons.push_back(weapon);
    }
    world.visibility->SetEnabled(true);
    for (int frame = 0; frame < kWeapons; ++frame) {
        world.visibility->MarkDirty();
        Frame(DikCapsLock);
        Frame(-1);
        SleepMilliseconds(5);
    }
    world.visibility->SetEnabled(false);
    EXPECT_GE(world.droppedWeapons.size(), static_cast<std::size_t>(kWeapons) - 1);
}

}  // namespace
