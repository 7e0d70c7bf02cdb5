#include "core/DataFault.h"
#include "tests/units/ai/EditedTable_host.h"
#include "tests/units/ai/LessonFrames_host.h"
#include "units/Weapon.h"
#include "units/WeaponType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int RestingFrames = 90;

}  // namespace

// A soldier standing still drops his gun in the frame he starts to walk: it falls where his hand let
// it go, not along the way he is about to walk.
TEST_F(LessonFramesTest, AGunDroppedFromAStandFallsWhereTheHandLetsItGo) {
    for (const unsigned seed : {3u, 5u, 8u}) {
        for (const float h : {Frame, 0.25f, 1.0f}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", frame of " + std::to_string(h) + " s");
            Soldier* soldier = StandInLesson(seed);
            ASSERT_NE(soldier, nullptr);
            Weapon* gun = soldier->CurrentWeapon();
            const Vec3 held = gun->GetMatrix().Translation();
            OneFrame({DikW, DikCapsLock}, h);
            ASSERT_NE(soldier->CurrentWeapon(), gun) << "the gun was not dropped";
            for (int frame = 0; frame < RestingFrames && !gun->body.resting; ++frame) {
                OneFrame({}, Frame);
            }
            ASSERT_TRUE(gun->body.resting);
            EXPECT_LT(Flat(gun->body.position - held), 0.1f);
            ClearLesson();
        }
    }
}

// A soldier running ahead drops his gun: it leaves his hand as fast as he runs, along his run.
TEST_F(LessonFramesTest, AGunDroppedAtARunLeavesAtTheSoldiersSpeed) {
    for (const unsigned seed : {3u, 5u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Soldier* soldier = StandInLesson(seed);
        ASSERT_NE(soldier, nullptr);
        Vec3 from;
        Weapon* gun = DropAtARun(*soldier, from);
        ASSERT_NE(gun, nullptr) << "the gun was not dropped";
        const Vec3 run = (soldier->body.position - from) * (1.0f / Frame);
        const Vec3 thrown = gun->body.velocity;
        EXPECT_NEAR(Flat(thrown), Flat(run), 0.05f * Flat(run));
        EXPECT_GT(thrown.x * run.x + thrown.y * run.y, 0.99f * Flat(thrown) * Flat(run));
        ClearLesson();
    }
}

// A gun whose table weighs it at 3.4e38, dropped at a run: its mass is held where its turning is a
// number, told, and it falls, turns and comes to rest at numbers as any gun does.
TEST_F(LessonFramesTest, AGunTooHeavyToTurnIsHeldToAMassThatTurnsAndTold) {
    battle_game::WriteEditedTable("weapons.txt", "mass", "3.4e38");
    WeaponTypes.clear();
    ASSERT_TRUE(LoadWeaponStats(battle_game::TablePath("weapons.txt", "weapons.txt")));
    for (const unsigned seed : {3u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Vec3 from;
        Soldier* soldier = StandInLesson(seed);
        Weapon* gun = soldier ? DropAtARun(*soldier, from) : nullptr;
        ASSERT_NE(gun, nullptr) << "the lesson did not load or the gun was not dropped";
        const auto finite = [](const float* values, int count) {
            return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
        };
        EXPECT_TRUE(finite(gun->body.inverseInertia.m, 9));
        for (int frame = 0; frame < RestingFrames && !gun->body.resting; ++frame) {
            OneFrame({}, Frame);
            ASSERT_TRUE(finite(gun->GetMatrix().m, 16)) << "frame " << frame;
        }
        EXPECT_TRUE(gun->body.resting);
        ClearLesson();
    }
    const std::string held = std::string("a weapon's mass: Machine Gun's 3.4e+38 is more than");
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_TRUE(std::any_of(reported.begin(), reported.end(),
                            [&](const std::string& line) { return line.rfind(held, 0) == 0; }));
}
