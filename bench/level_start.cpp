// One level start as the program makes it: the OpenGL device over EGL, the game's data, a land02
// Slayer game with bots, up to its third drawn frame. Prints the process's CPU time and wall time for
// the whole start, and a digest of the world after it (soldiers, vehicles, objects, trees, weapons and
// the next random number), so that two builds can be shown to start the same world. Run from a game
// folder; whether gen\ holds the caches (warm) or not (cold) is the caller's choice. scripts/level-start
// runs it for two builds side by side.
//   level_start
#include "app/AppGlobals.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "app/StateStack.h"
#include "core/Random.h"
#include "entry/App.h"
#include "entry/Frame.h"
#include "frontend/CGame.h"
#include "frontend/GameSetup.h"
#include "render/Graphics.h"
#include "render/Setup.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "world/GenericObject.h"
#include "world/Tree.h"
#include "world/WorldTypes.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kDrawnFrames = 3;

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The game's frame steps, counting the frames that were drawn.
class CountingSteps final : public FrameSteps {
public:
    explicit CountingSteps(FrameSteps& game) : game(game) {}
    void PreFrame() override { game.PreFrame(); }
    bool BeginFrame(float dt) override {
        const bool begun = game.BeginFrame(dt);
        if (begun) ++drawn;
        return begun;
    }
    void Draw() override { game.Draw(); }
    void DrawCursor() override { game.DrawCursor(); }
    void EndScene() override { game.EndScene(); }
    void PollInput(float dt) override { game.PollInput(dt); }
    bool Tick(float dt) override { return game.Tick(dt); }
    void ClearTypedCharacters() override { game.ClearTypedCharacters(); }
    void Present() override { game.Present(); }

    int drawn = 0;

private:
    FrameSteps& game;
};

// FNV-1a over the bytes of the values the world holds.
class Digest {
public:
    void Add(const void* bytes, std::size_t size) {
        const auto* byte = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ byte[i]) * 1099511628211ull;
    }
    void Add(float number) { Add(&number, sizeof number); }
    void Add(int number) { Add(&number, sizeof number); }
    void Add(std::size_t number) { Add(&number, sizeof number); }
    void Add(Vec3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }

    std::uint64_t value = 1469598103934665603ull;
};

std::uint64_t WorldDigest(const World& world) {
    Digest digest;
    digest.Add(world.gameClock);
    digest.Add(world.soldiers.size());
    for (const Soldier* soldier : world.soldiers) {
        digest.Add(soldier->team);
        digest.Add(soldier->health);
        digest.Add(soldier->body.position);
        digest.Add(soldier->body.facing);
        digest.Add(soldier->aim);
    }
    digest.Add(world.vehicles.size());
    for (const Vehicle* vehicle : world.vehicles) digest.Add(vehicle->body.position);
    digest.Add(world.genericObjects.size());
    for (const GenericObject* object : world.genericObjects) digest.Add(object->body.position);
    digest.Add(world.trees.size());
    for (const Tree* tree : world.trees) digest.Add(tree->position);
    digest.Add(world.weapons.size());
    digest.Add(world.grenadePickups.size());
    digest.Add(world.spawnPoints.size());
    digest.Add(GameRandom());
    return digest.value;
}

}  // namespace

int main(int argc, char**) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: level_start (from a game folder)\n");
        return 2;
    }
    const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wallStart = Seconds(CLOCK_MONOTONIC);
    // The same seed for every run, so that the world after the start can be compared.
    SeedGameRandom(1);
    Setup device{};
    device.colour32 = true;
    device.width = 1024;
    device.height = 768;
    if (!Graphics::CreateDevice(nullptr, &device)) {
        std::fprintf(stderr, "no OpenGL device over EGL\n");
        return 1;
    }
    ScriptedInput::Reset();
    AppActive = true;
    Keyboard::Start(nullptr, nullptr, false);
    Mouse::Start(nullptr, false);
    App::LoadGameData();
    GameSetup setup;
    setup.levelPath = "data\\levels\\land02.txt";
    setup.gameType = GameSlayer;
    setup.profileIndex = -1;
    auto* game = new CGame(&setup);
    StateStack::Get().Push(game);
    CountingSteps steps(GameFrameSteps());
    while (steps.drawn < kDrawnFrames) {
        if (!RunFrame(steps, kFrame)) {
            std::fprintf(stderr, "the game ended during its start\n");
            return 1;
        }
    }
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    const double wall = Seconds(CLOCK_MONOTONIC) - wallStart;
    std::printf("cpu %.3f wall %.3f world %016llx\n", cpu, wall,
                static_cast<unsigned long long>(WorldDigest(game->GetWorld())));
    std::fflush(stdout);
    StateStack::Get().Shutdown();
    Keyboard::Release();
    Mouse::Release();
    Graphics::ReleaseDevice();
    return 0;
}
