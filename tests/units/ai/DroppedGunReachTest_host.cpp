#include "tests/units/ai/LessonFrames_host.h"
#include "units/Weapon.h"

#include <gtest/gtest.h>

#include <string>

// One long frame of a side-step toward the side the gun is held on, with the drop key, then standing:
// the gun lies where the game offers to pick it up, and the use key takes it back.
TEST_F(LessonFramesTest, AGunDroppedInALongSideStepStaysInReach) {
    for (const unsigned seed : {3u, 5u, 8u}) {
        for (const float h : {0.2f, 0.25f}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", frame of " + std::to_string(h) + " s");
            Soldier* soldier = StandInLesson(seed);
            ASSERT_NE(soldier, nullptr);
            Weapon* gun = soldier->CurrentWeapon();
            OneFrame({DikA, DikCapsLock}, h);
            ASSERT_NE(soldier->CurrentWeapon(), gun) << "the gun was not dropped";
            Keys({}, 2.0f, Frame);
            EXPECT_EQ(soldier->weaponInReach, gun)
                << "the gun lies " << Flat(gun->body.position - soldier->body.position) << " from the soldier";
            OneFrame({DikLeftShift}, Frame);
            EXPECT_EQ(soldier->CurrentWeapon(), gun);
            ClearLesson();
        }
    }
}
