#pragma once

// The screen's size in pixels as the render device was set up; the shell's default set-up
// (1024 by 768) while no device exists.
int ScreenWidth();
int ScreenHeight();
