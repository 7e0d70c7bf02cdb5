#pragma once

// The one action a soldier performs at a time; actionTimer runs while it lasts.
enum ActionState {
    ActionStateIdle = 0,
    ActionStateReload = 1,
    ActionStateNextWeapon = 2,
    ActionStatePreviousWeapon = 3,
    ActionStatePickUp = 4,
    ActionStateGrenadeWindUp = 7,
    ActionStateRecovery = 8,
    ActionStateGetIn = 9,
    ActionStateGetOut = 10,
    ActionStateWeaponThrow = 11,
    ActionStateMelee = 12,
    ActionStatePieceWindUp = 13
};
