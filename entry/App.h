#pragma once

#include "app/ControlScheme.h"

#include <string>

// The program's spine on Windows: start-up, the main loop and shutdown. The game data load is
// shared with the host's headless runs, and its shutdown with the host's tests.
namespace App {

// Everything the program does between entry and exit; returns the exit code.
int Run(void* instance, ControlScheme controls);

// Registers the window class and creates the game window; null on failure.
void* CreateMainWindow();
void AddFonts();
void RemoveFonts();
void LoadGameData();
// After the data load: the first file the game cannot be played without that does not open, as
// "file: reason" (reported as a data fault too); empty when every one opens. Those are the stats
// tables, each soldier type's model, and the title screen's and the default battle's levels with
// the terrain each names.
std::string MissingGameFile();
// Frees the game data; saves the settings only when the data load ran.
void Shutdown(bool gameDataLoaded);

}  // namespace App
