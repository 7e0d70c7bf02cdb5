#pragma once

// What a menu reads from the player in one update: the mouse, the activation (left button or the
// activate action), the edit drag's right button and width keys, and the oldest typed character.
struct MenuInput {
    int mouseX = 0, mouseY = 0;
    bool click = false;  // the left button or the activate action went up this frame
    bool down = false;   // the left button or the activate action is held
    bool rightDown = false;
    bool rightReleased = false;
    bool widenKey = false;   // key 9 held
    bool narrowKey = false;  // key 0 held
    int key = 0;             // typed character or TextKey code; 0 for none
};

// Reads the devices (and takes the oldest typed character off the queue).
MenuInput ReadMenuInput();
// The same without taking a typed character (key stays 0).
MenuInput PeekMenuInput();
// Tests script the input instead: while set, the reads copy the script, and each ReadMenuInput
// takes its key (leaving 0). Null goes back to the devices.
void ScriptMenuInput(MenuInput* script);
