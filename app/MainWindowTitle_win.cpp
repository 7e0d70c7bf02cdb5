/*
 * Passes the title to and from the Win32 window in MainWindow, doing nothing without one.
 */
#include "app/MainWindowTitle.h"

#include "app/AppGlobals.h"

#include <windows.h>

void SetMainWindowTitle(const std::string& title) {
    if (MainWindow) SetWindowTextA(static_cast<HWND>(MainWindow), title.c_str());
}

std::string GetMainWindowTitle() {
    if (!MainWindow) return {};
    char text[256] = {};
    // A longer title comes back cut to 255 characters.
    GetWindowTextA(static_cast<HWND>(MainWindow), text, sizeof text);
    return text;
}
