// The land02 Slayer game as the game screen steps it, with a player who never touches the controls,
// for a number of minutes at a seed and a frame rate, watched as the bot tests watch it: prints the
// second of the last hurt, every silence of 20 s or more (nobody hurt while enemies stood in sight of
// each other) with the bots in sight when it had lasted 20 s, and what the fight watches found: the
// longest a guard leader stood waiting, the longest a bot meant to walk and stood still, the longest
// it meant to walk and kept to a small patch, the longest a member stood far from its leader with an
// enemy in sight, the most turns back of one bot in a minute with nobody hurt, and how often two
// soldiers passed through each other.
//   still_player_watch SEED FRAMES_PER_SECOND [MINUTES]
#include "bench/BenchGame.h"
#include "core/Random.h"
#include "frontend/GameMissionWorld.h"
#include "frontend/MissionScript.h"
#include "scene/CameraPair.h"
#include "tests/frontend/FakeMission.h"
#include "tests/units/ai/FightWatch_host.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/ai/AIManager.h"
#include "units/ai/ArmedKind.h"
#include "world/World.h"
#include "world/WorldTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr float SilenceReported = 20.0f;

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One bot's state as the watches see it.
void PrintBot(const Soldier& bot) {
    const Squad* squad = bot.squad;
    const Vec3 at = bot.body.position;
    std::printf("    side %d %s at (%.1f, %.1f) arms %d flags %02x state %02x speed %.1f move (%.2f, %.2f) waypoint "
                "(%.1f, %.1f) %.1f away",
                bot.team, squad && squad->leader == &bot ? "leader" : "member", at.x, at.y, ArmedKind(bot),
                bot.bot.flags, bot.bot.state, bot.body.moveSpeed, bot.body.moveDirection.x, bot.body.moveDirection.y,
                bot.bot.waypoint.x, bot.bot.waypoint.y, FlatDistance(bot.bot.waypoint, at));
    if (bot.bot.target) {
        std::printf(", target %.1f away", FlatDistance(bot.bot.target->body.position, at));
    }
    if (squad) {
        std::printf(", squad order %d contact %d path %zu to (%.1f, %.1f)", squad->order, squad->contact ? 1 : 0,
                    squad->path.size(), squad->target.x, squad->target.y);
        if (squad->leader && squad->leader != &bot) {
            std::printf(", leader %.1f away", FlatDistance(squad->leader->body.position, at));
        }
        if (squad->brain && squad->goal >= 0 && static_cast<std::size_t>(squad->goal) < squad->brain->goals.size()) {
            const AIGoal& goal = *squad->brain->goals[static_cast<std::size_t>(squad->goal)];
            std::printf(", goal %.1f away radius %.1f", FlatDistance(goal.position, at), goal.radius);
        }
    }
    std::printf("%s\n", bot.playerControlled ? " (the player)" : "");
}

// Every pair of enemies in sight of each other, and each of them.
void PrintInSight(World& world) {
    for (Soldier* one : world.soldiers) {
        for (Soldier* other : world.soldiers) {
            if (one->team < other->team && EnemyInSight(world, one, other)) {
                std::printf("  in sight, %.1f apart:\n", FlatDistance(one->body.position, other->body.position));
                PrintBot(*one);
                PrintBot(*other);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: still_player_watch SEED FRAMES_PER_SECOND [MINUTES]\n");
        return 2;
    }
    const unsigned seed = static_cast<unsigned>(std::atoi(argv[1]));
    const int framesPerSecond = std::atoi(argv[2]);
    const int minutes = argc > 3 ? std::atoi(argv[3]) : 5;
    const float frame = 1.0f / static_cast<float>(framesPerSecond);
    const int framesPerStep = std::max(framesPerSecond / 10, 1);
    EnterBenchGame("kexo-still-player-watch", 32, 32);
    SilentRenderer renderer;
    World world{&renderer};
    world.setup.gameType = GameSlayer;
    world.setup.timeLimit = 1000;
    world.physics.enforceBudget = false;
    CameraPair cameras;
    PlayerController& controller = PlayerController::Instance();
    controller.cameras = &cameras;
    controller.Reset();
    controller.world = &world;
    SeedGameRandom(seed);
    if (!world.LoadLevel(std::string(KEXO_SOURCE_DIR) + "/data/levels/land02.txt", LevelAll)) {
        std::fprintf(stderr, "land02 did not load\n");
        return 1;
    }
    GameMissionWorld missionWorld(world, cameras);
    FakeMissionHud hud;
    MissionScript rules;
    unsigned rulesSeed = seed;
    rules.Bind(&missionWorld, &hud, [&rulesSeed] {
        rulesSeed = rulesSeed * 1103515245u + 12345u;
        return static_cast<int>((rulesSeed >> 16) & 0x7fff);
    });
    controller.SetInputEnabled(true);

    SilenceWatch silence(framesPerSecond);
    HurtWatch hurt;
    GuardWaitWatch guards;
    StuckWalkerWatch stuck;
    RunInPlaceWatch inPlace;
    StrayMemberWatch stray;
    CrossingWatch crossings;
    PacingWatch pacing;
    float lastHurt = 0.0f;
    float previous = 0.0f;
    for (int i = 0; i < minutes * 60 * framesPerSecond; ++i) {
        cameras.Update(frame, false, true);
        controller.Update(frame);
        crossings.BeforeFrame(world);
        world.Update(frame);
        crossings.AfterFrame(world);
        rules.Update(frame);
        const float second = static_cast<float>(i + 1) * frame;
        silence.AfterFrame(world, i, frame);
        if (hurt.Look(world)) {
            lastHurt = second;
        }
        if (i % framesPerStep == 0) {
            guards.AfterStep(world, frame * static_cast<float>(framesPerStep));
            stuck.AfterStep(world, frame * static_cast<float>(framesPerStep));
            inPlace.AfterStep(world, frame * static_cast<float>(framesPerStep));
            pacing.AfterStep(world, frame * static_cast<float>(framesPerStep));
        }
        if (i % framesPerSecond == 0) {
            stray.AfterSecond(world);
        }
        const float now = silence.Current();
        if (now >= SilenceReported && now - frame < SilenceReported) {
            std::printf("silence from second %.0f, 20 s on:\n", second - now);
            PrintInSight(world);
        }
        const bool last = i + 1 == minutes * 60 * framesPerSecond;
        const float ended = last ? now : previous;
        if ((now < previous || last) && ended >= SilenceReported) {
            std::printf("silence %.0f s, seconds %.0f-%.0f%s\n", ended, second - frame - ended, second - frame,
                        last && now > 0.0f ? " (to the end)" : "");
        }
        previous = now;
    }
    std::printf("last hurt at second %.0f; standing at the end:", lastHurt);
    for (int team = 0; team < world.TeamCount(); ++team) {
        std::printf(" side %d %d", team, world.CountAliveInTeam(team));
    }
    std::printf("%s\n", controller.soldier && controller.soldier->health > 0.0f ? "" : " (the player fell)");
    std::printf("longest silence %.1f s\n", silence.longest);
    std::printf("guard leader waiting %.1f s\n", guards.longest);
    std::printf("stuck walker %.1f s: %s\n", stuck.longest, stuck.who.c_str());
    std::printf("run in place %.1f s: %s\n", inPlace.longest, inPlace.who.c_str());
    std::printf("crossings %d, the last: %s\n", crossings.crossings, crossings.last.c_str());
    std::printf("stray member %.0f s: %s\n", stray.longest, stray.who.c_str());
    std::printf("pacing %d turns a minute: %s\n", pacing.most, pacing.who.c_str());
    controller.cameras = nullptr;
    controller.world = nullptr;
    return 0;
}
