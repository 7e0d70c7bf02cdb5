/*
 * Controllers that do not override Render write no samples and report 0 bytes.
 */
#include "sound/SoundController.h"

int SoundController::Render(int16_t*, int) { return 0; }
