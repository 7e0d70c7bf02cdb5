/*
 * Writes each sound failure as one captioned line.
 */
#include "sound/SoundReport.h"

#include "core/LogFile.h"

void ReportSoundError(const char* message) { SoundLog.Printf("%s: %s\n", "Error", message); }
