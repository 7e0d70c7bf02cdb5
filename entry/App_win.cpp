/*
 * Runs the program from start to exit code. Run opens the log, creates the window, calls StartUp,
 * loops over messages and frames, and then calls ShutDown. StartUp records a failure in
 * StartupProgress and returns at once; Run then skips the loop but still shuts down. The global
 * Running keeps the loop alive and is cleared by a quit message, a failed graphics device or a
 * frame that reports the end.
 */
#include "entry/App.h"

#include "app/AppGlobals.h"
#include "app/InputMap.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/StateStack.h"
#include "app/UserFolder.h"
#include "core/Clock.h"
#include "core/LogFile.h"
#include "core/SystemInfo.h"
#include "entry/ExitCode.h"
#include "entry/Frame.h"
#include "entry/FrameTimer.h"
#include "frontend/CCampaign.h"
#include "frontend/CTitleIntro.h"
#include "frontend/CampaignHandBack.h"
#include "render/Graphics.h"
#include "sound/SoundManager.h"
#include "tools/ToolScreens.h"

#include <windows.h>

#include <string>

namespace {

// What start-up got as far as, so that shutdown releases only that and saves only what it loaded.
struct StartupProgress {
    bool gameDataLoaded = false;
    ExitCode failure = ExitNormal;
};

Setup DefaultSetup() {
    Setup setup{};
    setup.adapter = 0;
    setup.fullscreen = true;
    setup.colour32 = true;
    setup.width = 1024;
    setup.height = 768;
    setup.tripleBuffer = false;
    setup.vertexProcessing = VertexProcessing::Mixed;
    setup.multithreaded = true;
    setup.vsync = true;
    setup.stencil = false;
    return setup;
}

void StartUp(StartupProgress& progress) {
    App::AddFonts();
    SoundManager::Init(MainWindow);

    Setup setup = DefaultSetup();
    std::string warnings;
    // Warnings are shown but do not stop the start; the checks after this one do.
    if (Graphics::CheckCaps(setup.vertexProcessing, warnings))
        MessageBoxA(static_cast<HWND>(MainWindow), warnings.c_str(), "warning", MB_OK);
    if (Graphics::IsPlatformMissing()) {
        progress.failure = ExitNoDirect3D;
        return;
    }
    if (!Graphics::CreateDevice(MainWindow, &setup)) {
        MessageBoxA(static_cast<HWND>(MainWindow), "Graphics init failed.\n _error.txt may contain details.", "error",
                    MB_OK);
        progress.failure = ExitDeviceFailed;
        return;
    }
    if (!Keyboard::Start(InstanceHandle, MainWindow, false)) {
        progress.failure = ExitKeyboardFailed;
        return;
    }
    Mouse::Start(MainWindow, setup.fullscreen);
    App::LoadGameData();
    // Set before the file check, so the settings are saved at shutdown even when a missing game
    // file stops the start.
    progress.gameDataLoaded = true;
    // Without these the battle would hold soldiers with no model and no health: the start stops.
    const std::string missing = App::MissingGameFile();
    if (!missing.empty()) {
        MessageBoxA(static_cast<HWND>(MainWindow), missing.c_str(), "error", MB_OK);
        progress.failure = ExitGameFileMissing;
        return;
    }

    RegisterToolScreens();
    SetCampaignScreenMaker([](int page, int profileIndex, int gameType) -> GameState* {
        return new CCampaign(page, profileIndex, gameType);
    });
    StateStack::Get().Push(new CTitleIntro());
    ShowCursor(FALSE);
}

// Takes every waiting message and runs frames; returns the exit code the loop ended with.
ExitCode MainLoop() {
    FrameTimer timer;
    timer.Start(PerformanceCounter(), PerformanceFrequency());
    MSG message{};
    while (Running) {
        // Messages come first: a frame runs only on a pass that finds the queue empty.
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                Running = false;
            } else {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            continue;
        }
        if (Graphics::HasFailed()) {
            Running = false;
            return ExitDeviceFailed;
        }
        float dt = 0.0f;
        // Poll writes dt and returns true only when a frame is due; otherwise Running stays as it
        // was.
        if (timer.Poll(PerformanceCounter(), dt)) Running = RunFrame(GameFrameSteps(), dt);
        SleepMilliseconds(0);
    }
    return ExitNormal;
}

void ShutDown(const StartupProgress& progress) {
    SetPriorityClass(GetCurrentProcess(),
                     GetOsVersionClass() > 5 ? ABOVE_NORMAL_PRIORITY_CLASS : NORMAL_PRIORITY_CLASS);
    MainWindow = nullptr;
    // Screens are shut down while the graphics device, input and sound still exist.
    StateStack::Get().Shutdown();
    App::Shutdown(progress.gameDataLoaded);
    Keyboard::Release();
    Mouse::Release();
    Graphics::ReleaseDevice();
    SoundManager::Shutdown();
    ShowCursor(TRUE);
}

}  // namespace

int App::Run(void* instance, ControlScheme controls) {
    ErrorLog.Enable(GetUserFolder("Vezirizo"), ErrorLogMaxBytes);
    InputMap::Get().UseControlScheme(controls);
    Running = true;
    HWND window = static_cast<HWND>(CreateMainWindow());
    // Nothing that needs the window has started yet, so this path leaves without ShutDown.
    if (!window) return ExitNoWindow;
    MainWindow = window;
    InstanceHandle = instance;
    ShowWindow(window, SW_SHOW);

    StartupProgress progress;
    StartUp(progress);
    Running = progress.failure == ExitNormal;
    const ExitCode loopResult = Running ? MainLoop() : ExitNormal;
    ShutDown(progress);
    // A start-up failure decides the exit code; after a good start it comes from the loop, for
    // example 3 when the device fails during play.
    return progress.failure != ExitNormal ? progress.failure : loopResult;
}
