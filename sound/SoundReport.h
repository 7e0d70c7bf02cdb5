#pragma once

// Hands a sound failure to the game's error report under the caption "Error". The shipped game
// shows and writes nothing; the operation that failed goes on or returns as its contract says.
void ReportSoundError(const char* message);
