#pragma once

class Soldier;

// Placeholder of the player's controller, filled in when the units are built: the one global link to
// the soldier the player controls (null when none) and whether the player's input drives it.
class PlayerController {
public:
    static PlayerController& Instance();

    void SetSoldier(Soldier* controlled) { soldier = controlled; }
    void UpdateFirstPersonView(float dt);

    Soldier* soldier = nullptr;
    bool inputEnabled = true;
};
