#pragma once

// The default controls a program is built with: the keyboard-and-mouse programs and the gamepad
// programs differ only in this. The program entry hands it to the shell, which builds the action
// map with it.
enum class ControlScheme { KeyboardMouse, Gamepad };
