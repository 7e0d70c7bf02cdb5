/*
 * Gathers one update's input from the devices, or from a script when one is set. ReadMenuInput
 * builds on PeekMenuInput and adds the typed key, so peeking never uses up a character.
 */
#include "frontend/menu/MenuInput.h"

#include "app/InputMap.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/TextInput.h"

namespace {

constexpr int ActivateAction = 9;
constexpr int WidenKeyCode = 10;   // the key 9
constexpr int NarrowKeyCode = 11;  // the key 0

// Not owned: the script has to outlive its use here, until ScriptMenuInput replaces it or sets
// null.
MenuInput* scripted = nullptr;

}  // namespace

MenuInput ReadMenuInput() {
    MenuInput input = PeekMenuInput();
    if (scripted) {
        input.key = scripted->key;
        // Cleared in the caller's script, so each scripted key is delivered once.
        scripted->key = 0;
    } else {
        input.key = TextInput::Pop();
    }
    return input;
}

MenuInput PeekMenuInput() {
    if (scripted) {
        MenuInput input = *scripted;
        input.key = 0;
        return input;
    }
    MenuInput input;
    int wheel = 0;
    Mouse::GetPosition(input.mouseX, input.mouseY, wheel);
    const InputMap& map = InputMap::Get();
    input.click = Mouse::LeftReleased() || map.Released(ActivateAction);
    input.down = Mouse::LeftDown() || map.Held(ActivateAction);
    input.rightDown = Mouse::RightDown();
    input.rightReleased = Mouse::RightReleased();
    input.widenKey = Keyboard::IsDown(WidenKeyCode);
    input.narrowKey = Keyboard::IsDown(NarrowKeyCode);
    return input;
}

void ScriptMenuInput(MenuInput* script) { scripted = script; }
