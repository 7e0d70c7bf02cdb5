#pragma once

// A logger bound to a file name. The shipped game writes nothing: no file is created, and the
// writing operations drop their text.
class LogFile {
public:
    explicit LogFile(const char* fileName);
    virtual ~LogFile();

    void Write(const char* text);
    void Printf(const char* format, ...);
};

extern LogFile ErrorLog;  // "_error.txt"
extern LogFile StatLog;   // "_stat.txt"
