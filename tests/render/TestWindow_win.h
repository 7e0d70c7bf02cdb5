/*
 * Opens a real window whose drawing area has the requested size and closes it when the object goes
 * out of scope. The constructor does all the work; if creation fails the handle stays null, which
 * callers can test through Handle.
 */
#pragma once

#include <windows.h>

#include <cstdint>

// A plain visible window for device tests, destroyed with the object.
class TestWindow {
public:
    TestWindow(int width, int height) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "KexoRenderTestWindow";
        RegisterClassA(&windowClass);  // fails harmlessly when already registered
        RECT frame{0, 0, width, height};
        // Width and height mean the client area. This grows the rectangle by borders and title
        // bar, making left and top negative, so the outer size is right minus left and bottom
        // minus top.
        AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
        handle = CreateWindowExA(0, windowClass.lpszClassName, "render test", WS_OVERLAPPEDWINDOW, 0, 0,
                                 frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                 windowClass.hInstance, nullptr);
        if (handle) ShowWindow(handle, SW_SHOW);
    }
    ~TestWindow() {
        // Windows lets only the creating thread destroy a window, so the object must die on the
        // thread that made it.
        if (handle) DestroyWindow(handle);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return handle; }

private:
    HWND handle = nullptr;
};
