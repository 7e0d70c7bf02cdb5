#include "app/AppGlobals.h"
#include "app/DebugPane.h"
#include "app/InputMap.h"
#include "app/Joystick.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/TextInput.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (TextInput::Push(window, message, wParam, lParam)) return 0;
    if (message == WM_MOUSEMOVE) Mouse::SetWindowPosition(LOWORD(lParam), HIWORD(lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

// A focused window of our own that keys are sent to with SendInput and read back through
// DirectInput and the window's messages.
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
        Pump(200);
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

    static void Pump(DWORD milliseconds) {
        const DWORD end = GetTickCount() + milliseconds;
        do {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            Sleep(5);
        } while (GetTickCount() < end);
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
        Pump(100);
    }

    HWND window = nullptr;
};

TEST_F(InputOnWindows, AKeySentToTheWindowReachesKeyboardAndTheTypedCharacterQueue) {
    const int dikF = 0x21;
    Keyboard::Poll();
    EXPECT_FALSE(Keyboard::IsDown(dikF));

    SendKey('F', false);
    Keyboard::Poll();
    EXPECT_TRUE(Keyboard::IsDown(dikF));
    EXPECT_TRUE(Keyboard::Pressed(dikF));
    SendKey('F', true);
    Keyboard::Poll();
    EXPECT_TRUE(Keyboard::Released(dikF));

    SendKey(VK_BACK, false);
    SendKey(VK_BACK, true);
    ASSERT_TRUE(TextInput::HasChars());
    EXPECT_EQ(TextInput::Pop(), 'f');
    EXPECT_EQ(TextInput::Pop(), TextKeyBackspace);
    EXPECT_EQ(TextInput::Pop(), 8);
    EXPECT_FALSE(TextInput::HasChars());
}

TEST_F(InputOnWindows, TheMouseStartsWithoutWaitingAndReadsTheWindowPosition) {
    ASSERT_TRUE(Mouse::Start(window, false));
    SetCursorPos(100, 50);
    Pump(150);
    Mouse::Poll();
    int x, y, wheel;
    Mouse::GetPosition(x, y, wheel);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
}

TEST_F(InputOnWindows, F8OpensTheConsoleAndATypedCommandSwitchesAState) {
    ASSERT_TRUE(Mouse::Start(window, false));
    DebugPane::Create();
    DebugPane& console = *DebugPane::Instance();
    SendKey(VK_F8, false);
    Keyboard::Poll();
    console.Update(0.3f);
    SendKey(VK_F8, true);
    ASSERT_TRUE(console.IsOpen());

    for (char c : std::string("ENABLE WIREFRAME")) Tap(static_cast<WORD>(c));
    Keyboard::Poll();
    console.Update(0.02f);
    EXPECT_EQ(console.Input(), "enable wireframe");
    Tap(VK_RETURN);
    console.Update(0.02f);
    EXPECT_TRUE(DebugPane::IsOn(DebugPaneState::Wireframe));
    EXPECT_EQ(console.Log().back().text, "enable wireframe");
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
