#pragma once

#include "app/AppGlobals.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "units/PlayerController.h"

class CameraPair;
class World;

// The stand-in keyboard and mouse started, with nothing pressed, for the player's controller in the
// world, which drives camera 0 of the pair; all of it undone at the end.
class ScriptedControllerInput {
public:
    ScriptedControllerInput(World& world, CameraPair& cameras) {
        ScriptedInput::Reset();
        AppActive = true;
        Keyboard::Start(nullptr, nullptr, false);
        Mouse::Start(nullptr, false);
        PlayerController& controller = PlayerController::Instance();
        controller.cameras = &cameras;
        controller.Reset();
        controller.world = &world;
    }
    ~ScriptedControllerInput() {
        PlayerController& controller = PlayerController::Instance();
        controller.Reset();
        controller.cameras = nullptr;
        controller.world = nullptr;
        Keyboard::Release();
        Mouse::Release();
        AppActive = false;
    }
    ScriptedControllerInput(const ScriptedControllerInput&) = delete;
    ScriptedControllerInput& operator=(const ScriptedControllerInput&) = delete;
};
