/*
 * Checks when a shooter may fire at a target past squad mates, vehicles, cover and hills. Each
 * case starts from the same open scene, in which the shot is clear, changes only what it is about,
 * and asks for the verdict through Clear, which works out the aim from the finished scene. The
 * first table sets blockers just inside and just outside the limits; the second puts a hill under
 * the line in place of flat ground.
 */
#include "units/ai/LineOfFire.h"
#include "units/ai/BotTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A shooter at the origin aiming along +x at a target 20 away, on flat ground.
FireScene OpenField() {
    FireScene scene;
    scene.shooter = {0.0f, 0.0f, 0.0f};
    scene.aimDirection = {1.0f, 0.0f, 0.0f};
    scene.target = {20.0f, 0.0f, 0.0f};
    scene.heightAt = [](float, float) { return 0.0f; };
    return scene;
}

// Direction and distance are taken from the scene after a case has changed it, so a moved target
// cannot disagree with them.
bool Clear(const FireScene& scene, int kind = MachineGunKind) {
    const Vec3 v = scene.target - scene.shooter;
    return LineOfFireClear(scene, v, kind, v.Normalized(), v.Length());
}

TEST(LineOfFireTest, BlockersNearTheAimLine) {
    const struct {
        std::string name;
        // The lambdas capture nothing, so a plain function pointer holds them; each edits the
        // scene in place.
        void (*arrange)(FireScene&);
        int kind;
        bool clear;
    } cases[] = {
        {"open field", [](FireScene&) {}, MachineGunKind, true},
        {"mate on the line",
         [](FireScene& s) {
             // Halfway along, 1.9 to the side blocks and 2.1 in the next case does not: the limit
             // for a mate lies between.
             s.squadMates = {{10.0f, 1.9f, 0.0f}};
         },
         MachineGunKind, false},
        {"mate beside the line",
         [](FireScene& s) {
             s.squadMates = {{10.0f, 2.1f, 0.0f}};
         },
         MachineGunKind, true},
        {"mate behind the shooter",
         [](FireScene& s) {
             s.squadMates = {{-5.0f, 0.0f, 0.0f}};
         },
         MachineGunKind, true},
        {"mate beyond the target",
         [](FireScene& s) {
             s.squadMates = {{25.0f, 0.0f, 0.0f}};
         },
         MachineGunKind, true},
        {"mate near the target",
         [](FireScene& s) {
             s.squadMates = {{18.0f, 3.0f, 0.0f}};
         },
         MachineGunKind, true},
        {"mate near a rocket's target",
         [](FireScene& s) {
             // The same spot as in the case before, about 3.6 from the target (2 short of it, 3
             // aside): too near for a rocket, no matter for bullets.
             s.squadMates = {{18.0f, 3.0f, 0.0f}};
         },
         RocketLauncherKind, false},
        {"rocket at 5",
         [](FireScene& s) {
             s.target = {5.0f, 0.0f, 0.0f};
         },
         RocketLauncherKind, true},
        {"rocket within 5",
         [](FireScene& s) {
             s.target = {4.9f, 0.0f, 0.0f};
         },
         RocketLauncherKind, false},
        {"vehicle on the line",
         [](FireScene& s) {
             s.vehicles = {{{10.0f, 2.0f, 0.0f}, 3.0f}};
         },
         MachineGunKind, false},
        {"vehicle in front of a driver",
         [](FireScene& s) {
             s.vehicles = {{{10.0f, 2.0f, 0.0f}, 3.0f}};
             // The vehicle is the one that blocked the case before; this flag alone lets the shot
             // through.
             s.targetOnFoot = false;
         },
         MachineGunKind, true},
        {"own cover ahead",
         [](FireScene& s) {
             s.ownCover = ShotBlocker{{2.0f, 1.0f, 0.0f}, 1.5f};
         },
         MachineGunKind, false},
        {"own cover behind",
         [](FireScene& s) {
             s.ownCover = ShotBlocker{{-2.0f, 0.0f, 0.0f}, 1.5f};
         },
         MachineGunKind, true},
        {"target behind its cover",
         [](FireScene& s) {
             s.targetCover = ShotBlocker{{17.0f, 0.5f, 0.0f}, 1.0f};
         },
         MachineGunKind, false},
        {"target in front of its cover",
         [](FireScene& s) {
             s.targetCover = ShotBlocker{{23.0f, 0.0f, 0.0f}, 1.0f};
         },
         MachineGunKind, true},
        {"cover beside the target",
         [](FireScene& s) {
             // 3 aside with a size of 1, it ends 2 short of the line.
             s.targetCover = ShotBlocker{{20.0f, 3.0f, 0.0f}, 1.0f};
         },
         MachineGunKind, true},
        {"no squad, mate in the way",
         [](FireScene& s) {
             s.squadMates = {{10.0f, 0.0f, 0.0f}};
             s.inSquad = false;
         },
         MachineGunKind, true},
    };
    for (const auto& c : cases) {
        FireScene scene = OpenField();
        c.arrange(scene);
        EXPECT_EQ(Clear(scene, c.kind), c.clear) << c.name;
    }
}

TEST(LineOfFireTest, HillsAreSampledEveryFiveUnitsShortOfTheTarget) {
    const struct {
        // With the target 20 away the samples fall at 5, 10 and 15, so a hill from 11 to 14 slips
        // between two of them.
        float hillFrom, hillTo, hillHeight;
        bool clear;
    } cases[] = {
        {9.0f, 11.0f, 1.1f, false},  // sample at 10 sees it above the muzzle line
        {9.0f, 11.0f, 1.0f, true},   // level with the line does not block
        {11.0f, 14.0f, 5.0f, true},  // between samples
        {19.0f, 21.0f, 5.0f, true},  // no sample at the target itself
    };
    for (const auto& c : cases) {
        FireScene scene = OpenField();
        // The hill is copied into the lambda; its ends belong to it, and it stretches over every
        // y.
        scene.heightAt = [c](float x, float) { return x >= c.hillFrom && x <= c.hillTo ? c.hillHeight : 0.0f; };
        EXPECT_EQ(Clear(scene), c.clear) << c.hillFrom << ".." << c.hillTo;
    }
}

}  // namespace
