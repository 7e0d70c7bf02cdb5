/*
 * Asks Windows for its version and for the text of the calling thread's last error.
 */
#include "core/SystemInfo.h"

#include <windows.h>

int GetOsVersionClass() {
    OSVERSIONINFOA info = {};
    // GetVersionExA fails unless the size is set first.
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) {
        return 0;
    }
    return ClassifyOsVersion(info.dwMajorVersion, info.dwMinorVersion, info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS);
}

std::string GetLastErrorText() {
    // Zeroed, so that a failed FormatMessageA leaves an empty text, which the cut below also
    // accepts.
    char buffer[1000] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(),
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT), buffer, sizeof buffer, nullptr);
    std::string text = buffer;
    // Cut the closing period and line break.
    text.erase(text.size() >= 3 ? text.size() - 3 : 0);
    return text;
}
