/*
 * Appends texts to a log whose location is settled by the first text that can be written. Printf
 * formats and passes the result to Write, which takes the lock, checks the remaining budget, calls
 * OpenForRun while no path is chosen, then opens, appends and closes. Enable has to come first,
 * because a maxBytes of 0 makes Write return at once.
 */
#include "core/LogFile.h"

#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "core/ScopedLock.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

LogFile::LogFile(const char* fileName) : fileName(fileName) {}

LogFile::~LogFile() = default;

void LogFile::Enable(const std::string& folder, std::size_t maxSize) {
    ScopedLock hold(lock);
    fallbackFolder = folder;
    maxBytes = maxSize;
}

// Runs with the lock held by Write. Opening with "wb" both proves the place writable and empties
// an earlier run's file; after a failure openedPath stays empty, so the next text tries again.
bool LogFile::OpenForRun() {
    std::string candidates[] = {fileName, fallbackFolder + "\\" + GetFileName(fileName)};
    const std::size_t count = fallbackFolder.empty() ? 1 : 2;
    for (std::size_t i = 0; i < count; ++i) {
        FILE* file = OpenGamePath(candidates[i], "wb");
        if (!file) continue;
        std::fclose(file);
        openedPath = candidates[i];
        return true;
    }
    return false;
}

void LogFile::Write(const char* text) {
    if (!text) return;
    ScopedLock hold(lock);
    if (bytesWritten >= maxBytes) return;
    if (openedPath.empty() && !OpenForRun()) return;
    FILE* file = OpenGamePath(openedPath, "ab");
    if (!file) return;
    // With a limit of 100 and 95 bytes written, a 20-byte text is cut to 5. The earlier budget
    // check keeps this subtraction from wrapping.
    const std::size_t length = std::min(std::strlen(text), maxBytes - bytesWritten);
    bytesWritten += std::fwrite(text, 1, length, file);
    std::fclose(file);
}

void LogFile::Printf(const char* format, ...) {
    if (!format) return;
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list measuring;
    // Measuring consumes its argument list, so it works on a copy and the original remains for the
    // real formatting.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length >= 0) {
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, arguments);
        Write(text.data());
    }
    va_end(arguments);
}

LogFile ErrorLog("_error.txt");
LogFile StatLog("_stat.txt");
LogFile SoundLog("_sound.txt");
