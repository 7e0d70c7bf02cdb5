// One world frame of bot battles at growing sizes, on five scenes.
// The line scene: two bot sides facing each other across the game's title land, in contact at
// once: the squads' ticks, the bots' sight, aim, fire and moves, and the physics of their soldiers and
// shots. The level scene: the land02 Slayer level with its goals, cover, vehicles and trees, the
// player's squad among the bots, each difficulty and the game's 1/30 s frame; the sides start far
// apart and walk to their goals before they meet, seeking cover and taking flanks. Walls and crates
// stop them and hide them, but the bots' path grid holds the land's heights only, and land02's
// slopes are gentle: they walk straight and hardly ever search a route. The large level scene: 256
// bots on a level of the benchmark's own, mustered in lanes across the whole width of land02 and
// crossing a field of walls to goals at the far end. The routed scene: the same level on the
// training land, whose deep river bed lies across the way: its banks are too steep to climb
// straight, so the squads search routes out of it. The crowd scene: the line scene's sides all
// flame throwers, lines near enough to meet at once, at a slow computer's frame rate. In all, as in
// a Slayer game, a side's fallen soldiers come back behind its lines, so every size is measured at
// its full strength rather than at whatever the fight has left of it. Beside the mean time, each
// run reports the median and the slowest tenth of its frames: p50_ms and p90_ms count the world
// thread's own processor time, so a frame that does a side's sighting stands out there; wall_p50_ms
// and wall_p90_ms count the clock, which on one core also takes in whatever the game's other
// threads (the culling thread, woken every 25 ms) ran inside that frame. And how many fell and a
// digest of where everybody stands at the end: a faster build that keeps both on every row fights
// the same battles.
#include "bench/BenchGame.h"
#include "bench/FallenCount.h"
#include "bench/LargeBattleLevel.h"
#include "bench/WorldDigest.h"
#include "core/Random.h"
#include "units/Soldier.h"
#include "world/Tree.h"
#include "world/World.h"
#include "world/WorldTypes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFront = 40.0f;    // distance between the two lines
constexpr int kMachineGunner = 0;  // soldier types, rows of the soldiers' table
constexpr int kFlameThrower = 2;
// Flame throwers reach a few metres: lines this near meet at once and fight in one packed crowd.
constexpr float kFlameFront = 8.0f;
constexpr float kSlowFrame = 1.0f / 6.0f;
constexpr float kFileSpacing = 3.0f;
constexpr float kReinforcementDepth = 10.0f;  // how far behind its line a side's fallen come back
const std::string kLevel = std::string(KEXO_SOURCE_DIR) + "/data/levels/land02.txt";
constexpr float kGameFrame = 1.0f / 30.0f;
constexpr int kSoldierTypes = 5;
constexpr float kRankSpacing = 4.0f;
constexpr int kRankLength = 16;
// The skill of each difficulty of the settings, easiest first.
constexpr float kSkills[] = {0.15f, 0.3f, 0.7f, 1.0f};

// The game's data, a device and the tables, once for every row.
void PrepareGameOnce() {
    static const bool prepared = [] {
        EnterBenchGame("kexo-battle-bench", 32, 32);
        // The trees' branches stop shots and sight as the game's do once it has loaded them.
        Tree::LoadTemplates();
        return true;
    }();
    (void)prepared;
}

struct Battlefield {
    explicit Battlefield(int bots, int soldierType = kMachineGunner, float front = kFront)
        : perSide(bots / 2), soldierType(soldierType), front(front) {
        PrepareGameOnce();
        SeedGameRandom(5);
        world.physics.enforceBudget = 0;
        world.LoadTerrain("data\\models\\land\\titleland.mbm");
        for (int i = 0; i < bots; ++i) {
            const int side = 1 + i % 2;
            world.CreateSoldier(soldierType, side, LinePoint(side, i / 2), side == 1 ? 0.0f : 3.14159f);
        }
        world.ai.Init(&world);
    }

    Vec3 LinePoint(int side, int file, float behind = 0.0f) {
        const float x = side == 1 ? -0.5f * front - behind : 0.5f * front + behind;
        const float y = kFileSpacing * static_cast<float>(file) - kFileSpacing * static_cast<float>(perSide / 2);
        return {x, y, world.terrain.HeightAt(x, y) + 1.0f};
    }

    void Reinforce() {
        for (int side = 1; side <= 2; ++side) {
            for (int file = world.CountAliveInTeam(side); file < perSide; ++file) {
                world.RespawnSoldier(LinePoint(side, file, kReinforcementDepth), side, soldierType);
            }
        }
    }

    int perSide;
    int soldierType;
    float front;
    SilentRenderer renderer;
    World world{&renderer};
};

// Where the soldier of a side with the given rank stands when the level has too few, and where he
// comes back after he falls; base is where the side's first soldier stood at the start.
using PostFunction = std::function<Vec3(World& world, Vec3 base, int side, int rank)>;

// A Slayer game grown to the wanted size: each side's soldiers beyond the level's own stand at their
// posts, of every soldier type; the first soldier of side 0 is the player's, standing still.
struct LevelBattle {
    LevelBattle(const std::string& level, int bots, float skill, PostFunction post)
        : perSide(bots / 2), post(std::move(post)) {
        PrepareGameOnce();
        SeedGameRandom(7);
        world.physics.enforceBudget = 0;
        world.setup.gameType = GameSlayer;
        world.LoadLevel(level, LevelAll);
        for (int side = 0; side < 2; ++side) {
            base[side] = world.teams[static_cast<std::size_t>(side)].front()->body.position;
            for (int rank = world.CountAliveInTeam(side); rank < perSide; ++rank) {
                world.CreateSoldier(rank % kSoldierTypes, side, this->post(world, base[side], side, rank),
                                    side == 0 ? 0.0f : 3.14159f);
            }
        }
        world.ai.SetSkill(skill);
    }

    void Reinforce() {
        for (int side = 0; side < 2; ++side) {
            for (int rank = world.CountAliveInTeam(side); rank < perSide; ++rank) {
                world.RespawnSoldier(post(world, base[side], side, rank), side, rank % kSoldierTypes);
            }
        }
    }

    int perSide;
    PostFunction post;
    Vec3 base[2];
    SilentRenderer renderer;
    World world{&renderer};
};

// On land02 the extra soldiers stand in ranks behind their side's base.
Vec3 RankPoint(World& world, Vec3 base, int side, int rank) {
    const float away = side == 0 ? -1.0f : 1.0f;
    const float x = base.x + away * kRankSpacing * static_cast<float>(rank / kRankLength);
    const float y = kRankSpacing * static_cast<float>(rank % kRankLength - kRankLength / 2);
    return {x, y, world.terrain.HeightAt(x, y) + 1.0f};
}

// A large level is written from the heights of the land it lies on.
std::string WriteLargeLevel(const std::string& landModel, bool river, const std::string& name) {
    PrepareGameOnce();
    SilentRenderer renderer;
    World world(&renderer);
    world.LoadTerrain(landModel);
    const std::string file = (std::filesystem::current_path() / name).string();
    std::ofstream(file) << large_battle::LevelText(landModel, river,
                                                   [&](float x, float y) { return world.terrain.HeightAt(x, y); });
    return file;
}

const std::string& LargeLevel() {
    static const std::string path = WriteLargeLevel("data\\models\\land\\land02.mbm", true, "large_battle.txt");
    return path;
}

const std::string& RoutedLevel() {
    static const std::string path = WriteLargeLevel("data\\models\\land\\tutorial.mbm", false, "routed_battle.txt");
    return path;
}

Vec3 LanePoint(World& world, Vec3, int side, int rank) {
    return large_battle::MusterPoint(side, rank, [&](float x, float y) { return world.terrain.HeightAt(x, y); });
}

// The processor time this thread has used, in milliseconds.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The frame time below which the given share of the frames took.
double FrameQuantile(std::vector<double> frameMs, double share) {
    if (frameMs.empty()) {
        return 0.0;
    }
    const auto at = frameMs.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(frameMs.size() - 1));
    std::nth_element(frameMs.begin(), at, frameMs.end());
    return *at;
}

// One world frame at a time after a warm-up; the fallen come back between frames, outside the
// measured time.
template <class Scene>
void MeasureFrames(benchmark::State& state, Scene& scene, float frame, int warmUpFrames) {
    for (int i = 0; i < warmUpFrames; ++i) {
        scene.world.Update(frame);
    }
    FallenCount fallen;
    fallen.BeforeFrame(scene.world);
    std::vector<double> frameMs;
    std::vector<double> wallMs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double startThreadMs = ThreadMs();
        scene.world.Update(frame);
        benchmark::DoNotOptimize(scene.world.soldiers.front()->body.position);
        frameMs.push_back(ThreadMs() - startThreadMs);
        wallMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        fallen.AfterFrame(scene.world);
        scene.Reinforce();
        fallen.BeforeFrame(scene.world);
        state.ResumeTiming();
    }
    state.counters["fallen"] = fallen.Total();
    state.counters["digest"] = WorldDigest(scene.world);
    state.counters["p50_ms"] = FrameQuantile(frameMs, 0.5);
    state.counters["p90_ms"] = FrameQuantile(frameMs, 0.9);
    state.counters["wall_p50_ms"] = FrameQuantile(wallMs, 0.5);
    state.counters["wall_p90_ms"] = FrameQuantile(wallMs, 0.9);
}

// The first twenty seconds walk the sides towards the middle; the measured twenty bring them
// together there.
void BM_LevelBattleFrame(benchmark::State& state) {
    LevelBattle battle(kLevel, static_cast<int>(state.range(0)), kSkills[state.range(1)], RankPoint);
    MeasureFrames(state, battle, kGameFrame, 600);
}

// A large level, read as the benchmark wrote it: a row the game refuses would measure another battle.
void MeasureLargeLevel(benchmark::State& state, const std::string& level) {
    LevelBattle battle(level, static_cast<int>(state.range(0)), kSkills[state.range(1)], LanePoint);
    if (!battle.world.loadProblems.empty()) {
        state.SkipWithError(battle.world.loadProblems.front().c_str());
        return;
    }
    MeasureFrames(state, battle, kGameFrame, 1200);
}

// The sides cross the field of walls for forty seconds; the measured twenty find them fighting in it.
void BM_LargeLevelBattleFrame(benchmark::State& state) { MeasureLargeLevel(state, LargeLevel()); }

// The sides come down into the river bed and search their ways out of it towards each other.
void BM_RoutedBattleFrame(benchmark::State& state) { MeasureLargeLevel(state, RoutedLevel()); }

// Into the fight before measuring: the sides have seen each other and close in.
void BM_WorldFrameWithBots(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    MeasureFrames(state, field, kFrame, 120);
}

// A crowd of flame throwers at a slow computer's 6 frames a second, each frame's long strides pressing
// the packed soldiers through one another's reach: the contacts' cost stands out here.
void BM_FlameThrowerCrowdFrame(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)), kFlameThrower, kFlameFront);
    MeasureFrames(state, field, kSlowFrame, 12);
}

}  // namespace

// Runs of the same battle differ by a fifth on a shared machine; the median of five is compared.
BENCHMARK(BM_WorldFrameWithBots)
    ->Arg(8)
    ->Arg(32)
    ->Arg(64)
    ->Arg(256)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelBattleFrame)
    ->ArgsProduct({{8, 32, 64}, {0, 1, 2, 3}})
    ->ArgNames({"bots", "difficulty"})
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LargeLevelBattleFrame)
    ->ArgsProduct({{256}, {0, 1, 2, 3}})
    ->ArgNames({"bots", "difficulty"})
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RoutedBattleFrame)
    ->ArgsProduct({{64}, {1}})
    ->ArgNames({"bots", "difficulty"})
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FlameThrowerCrowdFrame)->Arg(128)->Iterations(60)->Repetitions(3)->ReportAggregatesOnly(true);
