#include "sound/SoundReport.h"

#include "core/LogFile.h"

void ReportSoundError(const char* message) { ErrorLog.Printf("%s: %s\n", "Error", message); }
