/*
 * Plays one long frame, of up to two seconds, on a soldier at rest or already running, and checks
 * that he moves, yet no farther than his top speed allows in that time.
 */
#include "physics/UnitSteps.h"
#include "tests/units/ai/LessonFrames_host.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

struct Stride {
    const char* name;
    std::initializer_list<int> keys;
    // Seconds of running ahead before the frame, so that the frame's keys start a new leg clip at the
    // top speed.
    float runUp;
};

// In the last case W is held for the half second of run-up, then A alone for the long frame.
const Stride Strides[] = {{"ahead from rest", {DikW}, 0.0f},
                          {"side-step A from rest", {DikA}, 0.0f},
                          {"side-step D from rest", {DikD}, 0.0f},
                          {"side-step A at a run", {DikA}, 0.5f}};
const float LongFrames[] = {0.1f, 0.2f, 0.25f, 0.5f, 1.0f, 2.0f};

}  // namespace

TEST_F(LessonFramesTest, ASoldiersStepInOneLongFrameNeverOutrunsHisTopSpeed) {
    for (const Stride& stride : Strides) {
        for (const float h : LongFrames) {
            SCOPED_TRACE(std::string(stride.name) + ", frame of " + std::to_string(h) + " s");
            Soldier* soldier = StandInLesson(5);
            ASSERT_NE(soldier, nullptr);
            Keys({DikW}, stride.runUp, Frame);
            // Taken after the run-up, so that only the long frame's travel is measured.
            const Vec3 before = soldier->body.position;
            OneFrame(stride.keys, h);
            const float travel = Flat(soldier->body.position - before);
            // A soldier who never moved would pass the upper bound alone.
            EXPECT_GT(travel, 0.0f);
            // The bound grows with the frame, with a thousandth to spare: at 0.5 s it is 0.5005
            // times the top speed.
            EXPECT_LE(travel, TopRunningSpeed(*soldier) * h * 1.001f);
            ClearLesson();
        }
    }
}
