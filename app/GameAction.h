#pragma once

// What the game asks the action map for. Actions above HighestAction are never active.
enum GameAction : int {
    ActionNone = 0,
    ActionFire = 1,
    ActionGrenade = 2,
    ActionMelee = 3,
    ActionUse = 4,
    ActionDropWeapon = 5,
    ActionViewToggle = 6,
    ActionNextWeapon = 7,
    ActionPreviousWeapon = 8,
    ActionJump = 9,
    ActionReload = 10,
    ActionAhead = 11,
    ActionLeft = 12,
    ActionRight = 13,
    ActionBack = 14,
    HighestAction = 20,
};

// Directions of the right stick for InputMap::RightStickBeyond.
enum StickDirection : int {
    StickLeft = 21,
    StickRight = 22,
    StickDown = 23,
    StickUp = 24,
};
