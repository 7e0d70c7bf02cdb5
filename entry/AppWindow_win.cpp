/*
 * Creates the game's window and answers the messages Windows sends it. Messages dispatched by the
 * main loop reach WndProc, which offers them to text input first, then handles a few itself and
 * passes the rest to the system's default. Activation changes update AppActive, and destroying the
 * window empties the state stack and ends the message loop.
 */
#include "entry/App.h"

#include "app/AppGlobals.h"
#include "app/Mouse.h"
#include "app/StateStack.h"
#include "app/TextInput.h"
#include "core/SystemInfo.h"

#include <windows.h>

namespace {

constexpr const char* WindowClassName = "TolvaneWindowOfDoom";
constexpr const char* WindowTitle = "Vezirizo";
constexpr int WindowWidth = 1024;
constexpr int WindowHeight = 768;

// System commands the game swallows: resizing, scrolling, the window menu, the screen saver...
bool IsSwallowedSystemCommand(WPARAM wParam) {
    // The low four bits of the command are used by the system itself.
    switch (wParam & 0xFFF0) {
    case SC_SIZE:
    case SC_MAXIMIZE:
    case SC_VSCROLL:
    case SC_HSCROLL:
    case SC_KEYMENU:
    case SC_SCREENSAVE:
    case SC_HOTKEY:
    case SC_MONITORPOWER:
    case SC_CONTEXTHELP: return true;
    default: return false;
    }
}

void OnActivate(WPARAM wParam) {
    // The low word holds the activation state; the high word tells whether the window is minimised
    // and is ignored here.
    switch (LOWORD(wParam)) {
    case WA_ACTIVE:
    case WA_CLICKACTIVE:
        AppActive = true;
        SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        break;
    case WA_INACTIVE:
        AppActive = false;
        SetPriorityClass(GetCurrentProcess(),
                         GetOsVersionClass() > 5 ? BELOW_NORMAL_PRIORITY_CLASS : IDLE_PRIORITY_CLASS);
        break;
    default: break;
    }
}

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A message that text input takes stops here, so the cases below do not see it.
    if (TextInput::Push(window, message, wParam, lParam)) return 0;
    switch (message) {
    case WM_CREATE: return 0;
    case WM_DESTROY:
        StateStack::Get().Clear();
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE: OnActivate(wParam); return 0;
    // Frames are drawn by the main loop, so the area is only marked as painted; otherwise Windows
    // would keep sending WM_PAINT.
    case WM_PAINT: ValidateRect(window, nullptr); return 0;
    case WM_MOUSEMOVE: Mouse::SetWindowPosition(LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_SYSCOMMAND:
        if (IsSwallowedSystemCommand(wParam)) return 0;
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void* App::CreateMainWindow() {
    // Class and window are made with a null instance, as the game has always done.
    WNDCLASSA windowClass{};
    windowClass.style = CS_CLASSDC;
    windowClass.lpfnWndProc = &WndProc;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = WindowClassName;
    if (!RegisterClassA(&windowClass)) return nullptr;
    // A popup window has no border or title bar, so the full 1024 by 768 pixels are client area.
    return CreateWindowExA(WS_EX_TOPMOST, WindowClassName, WindowTitle, WS_POPUP, 0, 0, WindowWidth, WindowHeight,
                           nullptr, nullptr, nullptr, nullptr);
}
