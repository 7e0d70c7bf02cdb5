#include "frontend/GameMissionWorld.h"
#include "frontend/MissionScript.h"
#include "scene/CameraPair.h"
#include "tests/frontend/FakeMission.h"
#include "tests/units/ai/BattleFixture_host.h"
#include "tests/units/ai/BattleGame_host.h"
#include "tests/units/ai/FightWatch_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "units/PlayerController.h"
#include "units/ai/BotState.h"
#include "units/ai/BotTables.h"
#include "units/ai/GroundPlane.h"
#include "units/ai/LineOfFire.h"
#include "units/ai/TargetAim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

// The land02 Slayer game as the game screen steps it, at 4 to 30 frames a second, with a player who
// never touches the controls, over several seeds and three minutes each: no bot stays within reach
// of the enemy it aims at for more than a few seconds without firing or striking, unless a mate
// stands in its line of fire, the enemy behind its cover or a rise of the land in its shot, nor for
// long in sight of it whatever holds its fire; no guarding squad stops for good where it arrived; no
// bot means to walk and stands still, or runs to and fro in one small patch, for long; no member stands left far behind
// its leader with an enemy in sight; no bot runs to and fro while nobody is hurt; no two soldiers
// pass through each other, and none is carried farther than it can move or onto another; and the
// fighting does not stop while enemies stand within sight of each other.
struct StillPlayerGame {
    unsigned seed;
    int framesPerSecond;
};
class StillPlayerTest : public BattleTest, public testing::WithParamInterface<StillPlayerGame> {};

// A bot never fires through a mate of its squad: one ahead of it along its aim, no farther than its
// target and within 2 of the line through the target along that aim, or, for a rocket, within 4 of
// the target.
bool MateInTheLineOfFire(const Soldier& bot, const Soldier& target, int kind) {
    constexpr float Clearance = 2.0f;
    constexpr float RocketSplashSq = 16.0f;
    if (!bot.squad) {
        return false;
    }
    const Vec3 aim = Flat(bot.aim).Normalized();
    const float reachSq = FlatDistanceSq(target.body.position, bot.body.position);
    for (const Soldier* mate : bot.squad->members) {
        const Vec3 offset = Flat(mate->body.position - bot.body.position);
        if (mate == &bot || Vec3::Dot(offset, offset) > reachSq || Vec3::Dot(offset, aim) <= 0.0f) {
            continue;
        }
        const Vec3 fromTarget = Flat(mate->body.position - target.body.position);
        if (std::fabs(Cross2D(aim, fromTarget)) < Clearance ||
            (kind == RocketLauncherKind && Vec3::Dot(fromTarget, fromTarget) < RocketSplashSq)) {
            return true;
        }
    }
    return false;
}

// A bot never fires at a target that stands behind its cover, as the bot's side sees it: the target
// beyond the obstacle from the bot and the shot's line through the obstacle. No aim: the land is not
// asked.
bool BehindItsCover(const Soldier& bot, const Soldier& target) {
    FireScene scene;
    scene.shooter = bot.body.position;
    scene.target = target.body.position;
    scene.targetCover = CoverBlocker(target.bot.cover);
    return ShotHeldFacingTarget(scene, {0.0f, 0.0f, 0.0f}, NoWeaponKind);
}

// Nor through the land: a rise between it and the point it aims at holds its shot.
bool RiseInTheShot(Soldier& bot, Soldier& target, int kind, const Terrain& terrain) {
    FireScene scene;
    scene.shooter = bot.body.position;
    scene.target = target.body.position;
    scene.heightAt = [&terrain](float x, float y) { return terrain.HeightAt(x, y); };
    return ShotHeldFacingTarget(scene, AimAtTarget(bot, target, kind, terrain).aim, kind);
}

TEST_P(StillPlayerTest, TheBotsKeepFighting) {
    const int FramesPerSecond = GetParam().framesPerSecond;
    const float Frame = 1.0f / static_cast<float>(FramesPerSecond);
    constexpr int Minutes = 3;
    constexpr float StandOffLimit = 5.0f;
    // Whatever holds its fire, a bot does not watch an enemy it sees within its weapon's reach for long.
    constexpr float HeldFireLimit = 10.0f;
    // The watches look every 0.1 s, or every frame when frames are longer.
    const int FramesPerStep = std::max(1, FramesPerSecond / 10);
    // A guard leader looks around for three thinks of a second, then walks on at its side's next goal
    // pass (every 2 s).
    constexpr float GuardWaitLimit = 12.0f;
    constexpr float SilenceLimit = 20.0f;
    // A bot that walks against something steps aside after some 3 s; one left behind looks for
    // itself once a second.
    constexpr float StuckLimit = 10.0f;
    constexpr float StrayLimit = 10.0f;
    // One held between two places it is sent to settles rather than run between them.
    constexpr float RunInPlaceLimit = 10.0f;
    // Turns back of one bot within a minute with nobody hurt: a guard leader walking its area turns
    // some 10 times.
    constexpr int PacingLimit = 15;
    CameraPair cameraPair;
    ASSERT_TRUE(LoadSlayerLand02(cameraPair, GetParam().seed));
    PlayerController& controller = PlayerController::Instance();
    ASSERT_NE(controller.soldier, nullptr);
    ScreenRules screen(world, cameraPair, GetParam().seed);
    controller.SetInputEnabled(true);

    std::map<const Soldier*, float> holdingFire;  // seconds each bot has been within reach without a shot
    float longestHold = 0.0f;
    std::string longestHolder;
    SilenceWatch silence(FramesPerSecond);
    GuardWaitWatch guards;
    StuckWalkerWatch stuck;
    RunInPlaceWatch inPlace;
    CrossingWatch crossings;
    SnapWatch snaps;
    StrayMemberWatch stray;
    PacingWatch pacing;
    HeldFireWatch heldFire;
    for (int frame = 0; frame < Minutes * 60 * FramesPerSecond; ++frame) {
        crossings.BeforeFrame(world);
        snaps.BeforeFrame(world);
        GameFrame(cameraPair, screen.rules, Frame);
        crossings.AfterFrame(world);
        snaps.AfterFrame(world, Frame);
        silence.AfterFrame(world, frame, Frame);
        if (frame % FramesPerStep == 0) {
            const float step = Frame * static_cast<float>(FramesPerStep);
            guards.AfterStep(world, step);
            stuck.AfterStep(world, step);
            inPlace.AfterStep(world, step);
            pacing.AfterStep(world, step);
        }
        if (frame % FramesPerSecond == 0) {
            stray.AfterSecond(world);
        }
        heldFire.AfterFrame(world, Frame, frame % FramesPerStep == 0);
        for (Soldier* bot : world.soldiers) {
            Soldier* target = bot->bot.target;
            const int kind = FightingKind(*bot);
            const bool inReach = TargetInReach(*bot, kind) && !MateInTheLineOfFire(*bot, *target, kind) &&
                                 !BehindItsCover(*bot, *target) && !RiseInTheShot(*bot, *target, kind, world.terrain);
            float& held = holdingFire[bot];
            held = inReach && !Attacks(*bot) ? held + Frame : 0.0f;
            if (held > longestHold) {
                longestHold = held;
                longestHolder = "a bot of side " + std::to_string(bot->team) + " with weapon kind " +
                                std::to_string(kind) + " at frame " + std::to_string(frame);
            }
        }
    }
    EXPECT_LT(longestHold, StandOffLimit) << longestHolder;
    EXPECT_LT(heldFire.longest, HeldFireLimit) << heldFire.who;
    EXPECT_LT(guards.longest, GuardWaitLimit);
    EXPECT_LT(silence.longest, SilenceLimit) << "ending at " << silence.endsAt;
    EXPECT_LT(stuck.longest, StuckLimit) << stuck.who;
    EXPECT_LT(inPlace.longest, RunInPlaceLimit) << inPlace.who;
    EXPECT_EQ(crossings.crossings, 0) << crossings.last;
    EXPECT_EQ(snaps.snaps, 0) << snaps.last;
    EXPECT_LT(stray.longest, StrayLimit) << stray.who;
    EXPECT_LT(pacing.most, PacingLimit) << pacing.who;
}

// One suite a frame rate, so that the test runner runs them side by side, each over seeds 1 to 11
// and 23 to 40 without the seeds named, from a slow or busy computer's rates to the game's own.
//
// At 4 frames a second seed 37, and at 6 seed 7, once had a member beside its leader turn back 19 and
// 40 times a minute: stepping up to him, it was steered off him by their spacing a whole long frame's
// stride and sent back at the next step. A bot then counted the steps it made no way in, made for ten
// a second: pressed against something, it stood there 7.5 s at 4 frames a second and 5 s at 6 before
// it stepped aside. At 4, seed 36 once had a guard leader of side 1 turn back 21 times a minute, its
// area's edge within a wall's end: stopping there it was shoved off by the wall, walked round it for
// the spot and was shoved off again.
//
// At 4 frames a second seeds 2, 25 and 37, and at 6 seed 34, once had a scavenger run past the piece
// it sought, the piece drawn toward where he had stood when the frame began, and turn back for it at
// every step or two.
//
// At 4 frames a second, seed 38 once had a bare-handed member of the player's squad run to and fro
// short of the player, sent out for its target by catching him up and called back by the next step.
//
// At 30, seed 39 once fell silent 26.7 s: a guard's rocket member stood 29 from the player with the
// brow of a slope in its shot, holding its fire for good, and its unarmed leader kept to the area.
//
// At 4 to 8 frames a second, seed 28 once had a scavenger run for good between pieces a fallen
// soldier had dropped, whose shapes had stayed where he had picked them up, and at 4 seeds 11 and 34
// a member without a weapon step out for a target far beyond its leader and get called back at every
// other step. At 6, seed 37 once had a guard wait 12.7 s and a rocket of seed 39 hold its fire 7.7 s,
// at 8 a guard of seed 9 wait 12.9 s and at 12 one of seed 38 12.1 s, their squads thinking less often
// than once a second while frames dropped the time they ran past a think.
//
// At 30 frames a second, seed 10 once had a guard leader walk against a wall from 87 s on, seed 8 a
// leader stand so beside the player's squad, seed 5 a member stand stuck 142 from its leader, seed 7
// an unarmed leader run out along its old route and back to its goal, and seed 4 a leader go to and
// fro across its goal's edge after a target it had lost 300 away. At 20, seeds 34 and 37 once had a
// guard run to and fro for minutes at its area's edge, called back by the leash and sent out again to
// its leader or its target, seeds 8 and 32 a guard run to and fro in front of something that hid the
// next point of its way, and seed 9 the fight stop where a member followed its leader out of its area.
// At 30, seed 31 once had a guard squad walk past the still player unseen for 23 s, its leader facing
// an enemy it had lost 340 away. At 20 seeds 11, 23 and 26, and at 30 seed 2, once had a member pass
// its leader and turn back 16 to 20 times a minute, pushed off by the leader it had just caught up
// with. At 20, seeds 24 and 27 once had guards stand at their area's edge for good, the still player
// out of their weapons' reach past it, and at 30 seed 23 a guard leader stand at its edge facing the
// player, whom its side had lost sight of below a rise. At 12, seed 26 once fell silent, a guard
// leader's rocket held for good by the cover the player stood behind, and its spent member running
// to and fro at their area's edge. At 8, seed 23 once had two members pressed against a wall, one
// pushed along it by the other, thrown 4.9 and 6.1 through the wall to its far end, onto one spot.
// At 12, seed 24 once had a guard leader pushed by a member into a wall and out again at its face
// beside the member's middle, and at 4 and 6 seeds 7 and 34 a soldier held back at one soldier end
// within a quarter of a side reach of another.
//
// At 4 frames a second, seed 3 once had a lone guard leader fight from its area's edge where it lay
// within a thin wall, 1.85 short of the wall's end: the wall's box held it over 3 from the spot, and
// it went round the wall on one side and then the other at every stride, 32 times a minute.
std::vector<StillPlayerGame> GamesAt(int framesPerSecond, std::initializer_list<unsigned> left) {
    std::vector<StillPlayerGame> games;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        if ((seed <= 11 || seed >= 23) && std::find(left.begin(), left.end(), seed) == left.end()) {
            games.push_back({seed, framesPerSecond});
        }
    }
    return games;
}
INSTANTIATE_TEST_SUITE_P(At4, StillPlayerTest, testing::ValuesIn(GamesAt(4, {})));
INSTANTIATE_TEST_SUITE_P(At6, StillPlayerTest, testing::ValuesIn(GamesAt(6, {})));
INSTANTIATE_TEST_SUITE_P(At8, StillPlayerTest, testing::ValuesIn(GamesAt(8, {})));
INSTANTIATE_TEST_SUITE_P(At12, StillPlayerTest, testing::ValuesIn(GamesAt(12, {})));
INSTANTIATE_TEST_SUITE_P(At20, StillPlayerTest, testing::ValuesIn(GamesAt(20, {})));
INSTANTIATE_TEST_SUITE_P(At30, StillPlayerTest, testing::ValuesIn(GamesAt(30, {})));

// A seed kept for checking, once a stalled fight: at 12 frames a second, seed 15 had a guard leader
// with a spent rocket launcher stand at its area's edge just beyond a bare hand's reach of the
// player, in the shot of its flame-thrower member, the two watching him for good.
INSTANTIATE_TEST_SUITE_P(Seed15At12, StillPlayerTest, testing::Values(StillPlayerGame{15u, 12}));

}  // namespace
