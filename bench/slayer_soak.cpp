// A Slayer game with bots played headless for a number of minutes, frame after frame as the
// program runs it (OpenGL over EGL): prints resident memory after the first minute and at the
// end, and the world's object counts each minute, so that a leak or a list that never shrinks
// shows. Run from a game folder (scripts/soak stages one).
//   slayer_soak MINUTES
#include "app/StateStack.h"
#include "app/entry/App.h"
#include "app/entry/Frame.h"
#include "frontend/CGame.h"
#include "frontend/GameSetup.h"
#include "render/Graphics.h"
#include "render/Setup.h"
#include "world/WorldTypes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kFramesPerMinute = 30 * 60;

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void PrintCounts(int minute, const World& world) {
    std::size_t effects = world.particles.Effects().size();
    std::printf("minute %d: soldiers %zu, weapons %zu (dropped %zu), grenades %zu (dropped %zu), scrap %zu (loose "
                "%zu), projectiles %zu, tracers %zu, particle effects %zu, game clock %.0f, resident %ld kB\n",
                minute, world.soldiers.size(), world.weapons.size(), world.droppedWeapons.size(),
                world.grenadePickups.size(), world.droppedGrenades.size(), world.scrap.size(), world.looseScrap.size(),
                world.projectiles.projectiles.size(), world.projectiles.tracers.size(), effects, world.gameClock,
                ResidentKilobytes());
}

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 1;
    if (minutes < 1) {
        std::fprintf(stderr, "usage: slayer_soak MINUTES (at least 1)\n");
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
    App::LoadGameData();
    GameSetup setup;
    setup.levelPath = "data\\levels\\land02.txt";
    setup.gameType = GameSlayer;
    // The game must outlast the run: its clock runs 30 units a second.
    setup.timeLimit = (minutes + 1) * kFramesPerMinute;
    setup.profileIndex = -1;
    auto* game = new CGame(&setup);
    StateStack::Get().Push(game);
    const long startKilobytes = ResidentKilobytes();
    std::printf("start: resident %ld kB\n", startKilobytes);
    long firstMinuteKilobytes = 0;
    for (int minute = 1; minute <= minutes; ++minute) {
        for (int frame = 0; frame < kFramesPerMinute; ++frame) {
            if (!RunFrame(GameFrameSteps(), kFrame)) {
                std::fprintf(stderr, "the game ended before its time\n");
                return 1;
            }
        }
        PrintCounts(minute, game->GetWorld());
        if (minute == 1) {
            firstMinuteKilobytes = ResidentKilobytes();
            std::printf("after 1 minute: resident %ld kB\n", firstMinuteKilobytes);
        }
    }
    const long endKilobytes = ResidentKilobytes();
    std::printf("after %d minutes: resident %ld kB, growth since minute 1: %.2f%%\n", minutes, endKilobytes,
                100.0 * static_cast<double>(endKilobytes - firstMinuteKilobytes) /
                    static_cast<double>(firstMinuteKilobytes));
    StateStack::Get().Shutdown();
    Graphics::ReleaseDevice();
    return 0;
}
