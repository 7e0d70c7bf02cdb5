// A Slayer game with bots played headless for a number of minutes, frame after frame as the
// program runs it (OpenGL over EGL), with the player's soldier walking, turning, shooting and now
// and then driving a vehicle from scripted input. Prints each minute the world's object counts, the
// game's own heap (what it holds through new and delete), the whole process's heap (with what the
// graphics driver's threads allocate) and resident memory, and at the end the growth of each since
// minute 1, so that a leak or a list that never shrinks shows, and the driver's caches are not
// taken for one. With --no-draw the frames are updated but not drawn. Run from a game folder
// (scripts/soak stages one).
//   slayer_soak MINUTES [--no-draw]
#include "GameHeap.h"
#include "app/AppGlobals.h"
#include "app/DirectInputKeys.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "app/StateStack.h"
#include "entry/App.h"
#include "entry/Frame.h"
#include "frontend/CGame.h"
#include "frontend/GameSetup.h"
#include "render/Graphics.h"
#include "render/Setup.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "world/WorldTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#endif
#ifdef SOAK_UNDER_ASAN
// The sanitizer runtime's count of bytes in use; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kFramesPerMinute = 30 * 60;
// The player's day: walks and shoots for most of each 40 seconds, then drives for the rest.
constexpr int kCycleFrames = 40 * 30;
constexpr int kDriveFrames = 12 * 30;

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The bytes the whole process has allocated and not freed, the driver's threads included: the
// sanitizer's own count under AddressSanitizer, whose allocator malloc's statistics do not see.
long ProcessHeapKilobytes() {
#ifdef SOAK_UNDER_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

double Growth(long from, long to) { return 100.0 * static_cast<double>(to - from) / static_cast<double>(from); }

// The three memory figures of one moment.
struct Memory {
    long gameHeap = 0;
    long processHeap = 0;
    long resident = 0;
};

Memory MeasureMemory() { return {GameHeap::LiveKilobytes(), ProcessHeapKilobytes(), ResidentKilobytes()}; }

void PrintMemory(const Memory& memory) {
    if (GameHeap::Counting())
        std::printf("game heap %ld kB, ", memory.gameHeap);
    else
        std::printf("game heap not counted under the sanitizer, ");
    std::printf("process heap %ld kB, resident %ld kB\n", memory.processHeap, memory.resident);
}

void PrintCounts(int minute, const World& world, int drives) {
    std::size_t effects = world.particles.Effects().size();
    std::printf("minute %d: soldiers %zu, weapons %zu (dropped %zu), grenades %zu (dropped %zu), scrap %zu (loose "
                "%zu), projectiles %zu, tracers %zu, particle effects %zu, drives %d, game clock %.0f, ",
                minute, world.soldiers.size(), world.weapons.size(), world.droppedWeapons.size(),
                world.grenadePickups.size(), world.droppedGrenades.size(), world.scrap.size(), world.looseScrap.size(),
                world.projectiles.projectiles.size(), world.projectiles.tracers.size(), effects, drives,
                world.gameClock);
    PrintMemory(MeasureMemory());
    std::fflush(stdout);
}

// The frame's steps without the drawing ones.
class UpdateOnlySteps final : public FrameSteps {
public:
    explicit UpdateOnlySteps(FrameSteps& game) : game(game) {}
    void PreFrame() override {}
    bool BeginFrame(float) override { return true; }
    void Draw() override {}
    void DrawCursor() override {}
    void EndScene() override {}
    void PollInput(float dt) override { game.PollInput(dt); }
    bool Tick(float dt) override { return game.Tick(dt); }
    void ClearTypedCharacters() override { game.ClearTypedCharacters(); }
    void Present() override {}

private:
    FrameSteps& game;
};

// The player's input for one frame: keys and the mouse as the stand-in devices report them.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(const World& world) : world(world) {}

    void SetInput(int frame) {
        auto& keys = ScriptedInput::Keyboard().keys;
        std::fill(std::begin(keys), std::end(keys), 0);
        MouseDeviceState& mouse = ScriptedInput::Mouse().state;
        mouse.x = 0;
        mouse.y = 0;
        mouse.buttons[0] = 0;
        Soldier* soldier = GetPlayerSoldier();
        if (!soldier || soldier->health <= 0.0f) return;
        const int inCycle = frame % kCycleFrames;
        const int driveStart = kCycleFrames - kDriveFrames;
        if (inCycle == driveStart) StandBesideAVehicle(*soldier);
        // Use takes the seat on the frame after the walk has found it in reach, and leaves it at the end.
        if (inCycle == driveStart + 2 || inCycle == kCycleFrames - 1) keys[DikLeftShift] = 0x80;
        if (inCycle == driveStart + 3 && soldier->vehicleRole != OnFoot) ++drives;
        keys[DikW] = 0x80;
        if ((frame / 90) % 3 == 1) keys[DikA] = 0x80;
        if ((frame / 150) % 4 == 2) keys[DikD] = 0x80;
        mouse.x = (frame / 60) % 2 == 0 ? 6 : -4;
        mouse.buttons[0] = inCycle < driveStart && (frame / 20) % 3 != 0 ? 0x80 : 0;
    }

    int Drives() const { return drives; }

private:
    // The soak's own shortcut to a vehicle, so that every cycle drives.
    void StandBesideAVehicle(Soldier& soldier) {
        if (soldier.vehicleRole != OnFoot || world.vehicles.empty()) return;
        Vehicle* vehicle = world.vehicles[static_cast<std::size_t>(nextVehicle++) % world.vehicles.size()];
        soldier.SetPosition(vehicle->GetPosition() + Vec3{2.0f, 0.0f, 1.0f});
    }

    const World& world;
    int nextVehicle = 0;
    int drives = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 1;
    const bool draw = !(argc > 2 && std::strcmp(argv[2], "--no-draw") == 0);
    if (minutes < 1 || (argc > 2 && draw)) {
        std::fprintf(stderr, "usage: slayer_soak MINUTES [--no-draw]\n");
        return 2;
    }
    Setup device{};
    device.colour32 = true;
    device.width = 640;
    device.height = 480;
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
    // The game must outlast the run: its clock runs 30 units a second.
    setup.timeLimit = (minutes + 1) * kFramesPerMinute;
    setup.profileIndex = -1;
    auto* game = new CGame(&setup);
    StateStack::Get().Push(game);
    UpdateOnlySteps updateOnly(GameFrameSteps());
    FrameSteps& steps = draw ? GameFrameSteps() : updateOnly;
    ScriptedPlayer player(game->GetWorld());
    std::printf("start (%s): ", draw ? "drawing" : "not drawing");
    PrintMemory(MeasureMemory());
    Memory first;
    for (int minute = 1; minute <= minutes; ++minute) {
        for (int frame = 0; frame < kFramesPerMinute; ++frame) {
            player.SetInput((minute - 1) * kFramesPerMinute + frame);
            if (!RunFrame(steps, kFrame)) {
                std::fprintf(stderr, "the game ended before its time\n");
                return 1;
            }
        }
        PrintCounts(minute, game->GetWorld(), player.Drives());
        if (minute == 1) first = MeasureMemory();
    }
    const Memory last = MeasureMemory();
    std::printf("after %d minutes, since minute 1: ", minutes);
    if (GameHeap::Counting())
        std::printf("game heap %ld kB (%+.2f%%), ", last.gameHeap, Growth(first.gameHeap, last.gameHeap));
    std::printf("process heap %ld kB (%+.2f%%), resident %ld kB (%+.2f%%)\n", last.processHeap,
                Growth(first.processHeap, last.processHeap), last.resident, Growth(first.resident, last.resident));
    StateStack::Get().Shutdown();
    Keyboard::Release();
    Mouse::Release();
    Graphics::ReleaseDevice();
    return 0;
}
