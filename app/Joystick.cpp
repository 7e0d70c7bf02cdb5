/*
 * Opens the controller for MainWindow, ignoring failure, and closes it again.
 */
#include "app/Joystick.h"

#include "app/AppGlobals.h"
#include "app/InputDevices.h"

void Joystick::Start() { JoystickDevice::Create(MainWindow); }

void Joystick::Release() { JoystickDevice::Destroy(); }
