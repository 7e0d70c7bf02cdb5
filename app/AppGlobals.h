#pragma once

// The shell's globals, written on the main thread.
extern bool Running;          // the main loop runs while it is set
extern bool AppActive;        // the game window is the active window
extern void* MainWindow;      // the game window (HWND); null before creation and during shutdown
extern void* InstanceHandle;  // the program's module instance (HINSTANCE)
