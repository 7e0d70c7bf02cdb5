#pragma once

// The driver check made when the OpenGL context is created.
extern const char* const OldGLDriverMessage;
extern const char* const OldGLDriverCaption;

// True for a vendor whose first three letters are "ati" (any case) with a version whose first word
// (up to a blank) has more than two dot-separated numbers and a third number below 5646.
bool IsOldGLDriver(const char* vendor, const char* version);
