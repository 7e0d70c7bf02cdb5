#pragma once

// What an action is bound to.
enum BindingKind : int {
    BindKey = 0,             // code: DirectInput key code
    BindMouseButton = 1,     // code: 0 left, 1 middle, 2 right
    BindJoystickButton = 2,  // code: button 0..31 of the game controller
};

struct Binding {
    int kind;
    int code;
};
