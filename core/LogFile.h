#pragma once

#include "core/CriticalSection.h"

#include <cstddef>
#include <string>

// A logger bound to a file name. A logger writes nothing and creates no file until the program
// enables it; the game enables only the error log, so that the reasons of a failed start reach
// the player while the other logs stay silent.
class LogFile {
public:
    explicit LogFile(const char* fileName);
    virtual ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // From now on texts are written. The first text of the run starts the file afresh beside the
    // program (the file name as given, from the working folder) or, when that cannot be written, in
    // fallbackFolder; the file never grows past maxBytes, so a fault that repeats cannot fill the disk.
    void Enable(const std::string& fallbackFolder, std::size_t maxBytes);
    void Write(const char* text);
    void Printf(const char* format, ...);

private:
    bool OpenForRun();

    const std::string fileName;
    CriticalSection lock;  // the sound thread reports through the error log too
    std::string fallbackFolder;
    std::size_t maxBytes = 0;  // 0 while disabled
    std::string openedPath;    // where this run's texts go; empty until the first text
    std::size_t bytesWritten = 0;
};

// The largest error log: room for many runs of reasons, small beside the game.
constexpr std::size_t ErrorLogMaxBytes = 256 * 1024;

extern LogFile ErrorLog;  // "_error.txt"
extern LogFile StatLog;   // "_stat.txt"
extern LogFile SoundLog;  // "_sound.txt": the sound device's refusals, which the player cannot act on
