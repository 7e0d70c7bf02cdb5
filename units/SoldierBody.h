#pragma once

#include "physics/SoldierMotion.h"

// A soldier's physics body: the motion state the soldier integrator steps, plus what the soldier
// itself keeps there. In the motion state, moveSpeed is the running speed, moveRate its
// acceleration (+100 while a leg clip runs, -100 when the legs stop), velocity the fall velocity
// (a jump sets its z), moveDirection the wanted move, and onTerrain, onGenericObject and onSoldier
// the three contact flags.
struct SoldierBody : SoldierMotion {
    static constexpr float SoldierGravityScale = 2.0f;
    // The hand holds a weapon or a thrown piece this far down the lower arm from the elbow.
    static constexpr float HandReach = 0.4f;

    SoldierBody() { gravityScale = SoldierGravityScale; }

    // Any contact that allows a jump.
    bool Touching() const { return onTerrain || onGenericObject || onSoldier; }

    Vec3 facing = {1.0f, 0.0f, 0.0f};  // unit, horizontal
    unsigned char posed = 0;           // set by every Animate
};
