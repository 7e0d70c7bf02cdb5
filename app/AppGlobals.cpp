/*
 * Defines the shell's four globals, all starting out false or null.
 */
#include "app/AppGlobals.h"

bool Running = false;
bool AppActive = false;
void* MainWindow = nullptr;
void* InstanceHandle = nullptr;
