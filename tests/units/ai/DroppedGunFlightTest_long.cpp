#include "tests/units/ai/LessonFrames_host.h"
#include "units/Weapon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int LandingFrames = 60;

}  // namespace

// A soldier running ahead drops his gun, then stands while the frames that follow are long: the gun
// lands where it lands at thirty frames a second, not as far on as a whole long frame carries it.
TEST_F(LessonFramesTest, AGunDroppedAtARunLandsAtTheSameSpotWhateverTheFrameTime) {
    for (const unsigned seed : {3u, 5u, 8u}) {
        float landedAtThirty = -1.0f;
        for (const float h : {Frame, 0.25f, 0.5f, 1.0f, 2.0f}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", frames of " + std::to_string(h) + " s");
            Soldier* soldier = StandInLesson(seed);
            ASSERT_NE(soldier, nullptr);
            Vec3 from;
            Weapon* gun = DropAtARun(*soldier, from);
            ASSERT_NE(gun, nullptr) << "the gun was not dropped";
            for (int frame = 0; frame < LandingFrames && !gun->body.resting; ++frame) {
                OneFrame({}, h);
            }
            ASSERT_TRUE(gun->body.resting);
            const float landed = Flat(gun->body.position - from);
            if (landedAtThirty < 0.0f) {
                landedAtThirty = landed;
            }
            EXPECT_NEAR(landed, landedAtThirty, 0.3f);
            ClearLesson();
        }
    }
}
