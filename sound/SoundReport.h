#pragma once

// Hands a sound failure to the sound log under the caption "Error". The game never enables that log,
// so a refusal shows and writes nothing; the operation that failed goes on or returns as its contract
// says. The error log stays for what the player must act on.
void ReportSoundError(const char* message);
