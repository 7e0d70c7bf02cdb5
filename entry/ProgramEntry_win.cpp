#include "app/ControlScheme.h"
#include "entry/App.h"

#include <windows.h>

// The build gives each program its default controls.
#if defined(KEXO_CONTROLS_GAMEPAD)
constexpr ControlScheme ProgramControls = ControlScheme::Gamepad;
#else
constexpr ControlScheme ProgramControls = ControlScheme::KeyboardMouse;
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return App::Run(instance, ProgramControls); }
