#pragma once

#include "app/ControlScheme.h"

// The program's spine on Windows: start-up, the main loop and shutdown. The game data load is
// shared with the host's headless runs.
namespace App {

// Everything the program does between entry and exit; returns the exit code.
int Run(void* instance, ControlScheme controls);

// Registers the window class and creates the game window; null on failure.
void* CreateMainWindow();
void AddFonts();
void RemoveFonts();
void LoadGameData();
// Frees the game data; saves the settings only when the data load ran.
void Shutdown(bool gameDataLoaded);

}  // namespace App
