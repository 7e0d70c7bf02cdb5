#pragma once

// The game controller read by the action map. Absent until Start finds one; while absent every
// controller button reads up and every stick centred.
namespace Joystick {

// The last step of the data load: the first attached game controller, for the main window.
void Start();
void Release();

}  // namespace Joystick
