#pragma once

#include "core/Vec3.h"

class Weapon;

// The flag of one side in the flag game: where it belongs and the flag weapon itself (null when the
// side has none to lose).
struct AIFlag {
    static constexpr float HomeTolerance = 0.00001f;

    int side;
    Vec3 home;
    Weapon* flag;

    // Whether the flag stands at its home (a side without a flag object counts as at home).
    bool AtHome() const;
};
