#pragma once

#include "core/Vec3.h"

// A bot struck by a shot, as its squad's alert sees it.
struct HitSituation {
    float health;
    bool alerted;
    bool squadInContact;
    bool inDuel;          // its target fights it back
    bool hostileShooter;  // the shot came from another team
    Vec3 shotPosition;
    Vec3 shotPreviousPosition;
};

enum class AlertReach { Nobody, Itself, WholeSquad };

struct HitReaction {
    bool wounded;
    AlertReach alert;
    bool squadUnderFire;
    Vec3 dangerDirection;  // unit, back towards where the shot came from
};

// A hit wounds a weak bot and turns it, or its whole squad when the squad is not fighting yet,
// towards the shooter. A bot already alerted or busy in a duel keeps its attention.
HitReaction ReactToHit(const HitSituation& hit);
