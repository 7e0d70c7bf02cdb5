#include "units/PlayerController.h"

PlayerController& PlayerController::Instance() {
    static PlayerController controller;
    return controller;
}

void PlayerController::UpdateFirstPersonView(float /*dt*/) {}
