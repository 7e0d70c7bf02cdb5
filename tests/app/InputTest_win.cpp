#include "app/AppGlobals.h"
#include "app/DebugPane.h"
#include "app/DirectInputKeys.h"
#include "app/InputMap.h"
#include "app/Joystick.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/TextInput.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (TextInput::Push(window, message, wParam, lParam)) return 0;
    if (message == WM_MOUSEMOVE) Mouse::SetWindowPosition(LOWORD(lParam), HIWORD(lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

// A focused window of our own that keys are sent to with SendInput and read back through
// DirectInput and the window's messages. Each step waits, pumping the window's messages, until the
// input it expects shows (however slow the machine); the bound only ever fails a test.
class InputOnWindows : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &TestWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "KexoInputTest";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(WS_EX_TOPMOST, "KexoInputTest", "input test", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        SetForegroundWindow(window);
        SetFocus(window);
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window && GetFocus() == window; }));
        InstanceHandle = GetModuleHandleA(nullptr);
        MainWindow = window;
        AppActive = true;
        ASSERT_TRUE(Keyboard::Start(InstanceHandle, window, false));
        TextInput::Clear();
    }
    void TearDown() override {
        Keyboard::Release();
        Mouse::Release();
        DestroyWindow(window);
        MainWindow = nullptr;
        AppActive = false;
    }

    // Pumps the messages until done() holds; false when it still does not after far longer than
    // any machine takes to deliver an input.
    template <class Done>
    static bool PumpUntil(Done done) {
        constexpr DWORD Bound = 20000;
        const DWORD start = GetTickCount();
        for (;;) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            if (done()) return true;
            if (GetTickCount() - start > Bound) return false;
            Sleep(1);
        }
    }
    // Polls the keyboard until the key reads as down (or up); the poll that first sees it is the
    // last one, so its press (or release) edge is still there to read.
    static bool PollKeyboardUntil(int key, bool down) {
        return PumpUntil([&] {
            Keyboard::Poll();
            return Keyboard::IsDown(key) == down;
        });
    }
    static void Tap(WORD virtualKey) {
        SendKey(virtualKey, false);
        SendKey(virtualKey, true);
    }
    static void SendKey(WORD virtualKey, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &input, sizeof input);
    }

    HWND window = nullptr;
};

TEST_F(InputOnWindows, AKeySentToTheWindowReachesKeyboardAndTheTypedCharacterQueue) {
    Keyboard::Poll();
    EXPECT_FALSE(Keyboard::IsDown(DikF));

    SendKey('F', false);
    ASSERT_TRUE(PollKeyboardUntil(DikF, true));
    EXPECT_TRUE(Keyboard::Pressed(DikF));
    SendKey('F', true);
    ASSERT_TRUE(PollKeyboardUntil(DikF, false));
    EXPECT_TRUE(Keyboard::Released(DikF));

    Tap(VK_BACK);
    std::vector<int> typed;
    ASSERT_TRUE(PumpUntil([&] {
        while (TextInput::HasChars()) typed.push_back(TextInput::Pop());
        return typed.size() >= 3;
    })) << "the queue took "
        << typed.size() << " entries";
    EXPECT_EQ(typed, (std::vector<int>{'f', TextKeyBackspace, 8}));
}

TEST_F(InputOnWindows, TheMouseStartsWithoutWaitingAndReadsTheWindowPosition) {
    ASSERT_TRUE(Mouse::Start(window, false));
    SetCursorPos(100, 50);
    int x = 0, y = 0, wheel = 0;
    EXPECT_TRUE(PumpUntil([&] {
        Mouse::Poll();
        Mouse::GetPosition(x, y, wheel);
        return x == 100 && y == 50;
    })) << "the mouse read "
        << x << ", " << y;
}

// Under wine, a Linux program run for the test: xdotool moves the display's own pointer, as a
// player's mouse does. False when it cannot be run (not under wine).
bool RunOnTheHost(std::vector<std::string> words) {
    using Spawn = LONG(CDECL*)(char* const* argv, int wait);
    const auto spawn = reinterpret_cast<Spawn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "__wine_unix_spawnvp")));
    if (!spawn) return false;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return spawn(argv.data(), 1) == 0;
}

// Looking around in play: the pointer is pushed far past the window's and the display's left
// edge, one step at a time, and every step's motion still reaches the game.
TEST_F(InputOnWindows, AnExclusiveMouseKeepsReportingMotionPastTheDisplaysEdge) {
    ASSERT_TRUE(Mouse::Start(window, true));
    constexpr int Step = 100, Steps = 12;
    int total = 0;
    for (int step = 1; step <= Steps; ++step) {
        ASSERT_TRUE(RunOnTheHost({"xdotool", "mousemove_relative", "--", std::to_string(-Step), "0"}))
            << "xdotool could not be run";
        ASSERT_TRUE(PumpUntil([&] {
            Mouse::Poll();
            int dx, dy;
            Mouse::GetMotion(dx, dy);
            total += dx;
            return total <= -Step * step;
        })) << "the motion stopped at "
            << total << " after " << step << " steps of " << Step << " pixels";
    }
}

TEST_F(InputOnWindows, F8OpensTheConsoleAndATypedCommandSwitchesAState) {
    ASSERT_TRUE(Mouse::Start(window, false));
    DebugPane::Create();
    DebugPane& console = *DebugPane::Instance();
    SendKey(VK_F8, false);
    ASSERT_TRUE(PollKeyboardUntil(DikF8, true));
    console.Update(0.3f);
    SendKey(VK_F8, true);
    ASSERT_TRUE(console.IsOpen());

    const std::string command = "enable wireframe";
    for (char c : std::string("ENABLE WIREFRAME")) Tap(static_cast<WORD>(c));
    ASSERT_TRUE(PumpUntil([&] {
        console.Update(0.02f);
        return console.Input().size() >= command.size();
    })) << "the console's line reads \""
        << console.Input() << "\"";
    EXPECT_EQ(console.Input(), command);
    Tap(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] {
        console.Update(0.02f);
        return console.Input().empty();
    }));
    EXPECT_TRUE(DebugPane::IsOn(DebugPaneState::Wireframe));
    EXPECT_EQ(console.Log().back().text, command);
    DebugPane::Destroy();
}

TEST_F(InputOnWindows, WithoutAGameControllerTheGamepadMapReadsNothing) {
    Joystick::Start();
    InputMap map(ControlScheme::Gamepad);
    map.Poll(0.02f);
    EXPECT_FALSE(map.Held(ActionJump));
    EXPECT_FALSE(map.Held(ActionAhead));
    int dx, dy;
    map.GetLookDelta(dx, dy, false);
    EXPECT_EQ(dx + dy, 0);
    Joystick::Release();
}

}  // namespace
