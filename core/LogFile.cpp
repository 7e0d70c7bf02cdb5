#include "core/LogFile.h"

LogFile::LogFile(const char*) {}

LogFile::~LogFile() = default;

void LogFile::Write(const char*) {}

void LogFile::Printf(const char*, ...) {}

LogFile ErrorLog("_error.txt");
LogFile StatLog("_stat.txt");
