/*
 * Passes the process's instance handle to App::Run, whose result becomes the exit code.
 */
#include "app/App.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return App::Run(instance); }
