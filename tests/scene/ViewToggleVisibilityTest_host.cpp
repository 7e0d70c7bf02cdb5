#include "app/DirectInputKeys.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "core/Clock.h"
#include "model/Bone.h"
#include "scene/CameraPair.h"
#include "scene/VisibilityUpdater.h"
#include "tests/units/ScriptedControllerInput.h"
#include "tests/units/SoldierFixture.h"
#include "units/PlayerController.h"

#include <algorithm>

namespace {

// The player toggles between the views by key, hiding and showing his soldier's body, while the
// world's visibility thread culls that body bone by bone: the flags the toggle writes are the ones
// the thread reads. Under ThreadSanitizer a write outside the world lock is reported.
class ViewToggleVisibilityTest : public SoldierTest {
protected:
    ~ViewToggleVisibilityTest() override { world.visibility->SetEnabled(false); }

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

TEST_F(ViewToggleVisibilityTest, TogglingTheViewHidesTheBodyOnlyUnderTheWorldLock) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier);
    soldier->body.onTerrain = 1;
    controller.SetSoldier(soldier);
    world.visibility->SetEnabled(true);
    constexpr int kToggles = 40;
    for (int toggle = 0; toggle < kToggles; ++toggle) {
        world.visibility->MarkDirty();
        Frame(DikLeftControl);
        Frame(-1);
        SleepMilliseconds(5);
    }
    world.visibility->SetEnabled(false);
    // An even number of toggles ends where it began: in the third-person view, the body shown.
    EXPECT_EQ(controller.viewMode, PlayerController::ThirdPerson);
    EXPECT_EQ(soldier->model.FindBone("Head")->hidden, 0);
}

}  // namespace
