#pragma once

#include "core/Vec3.h"

// The bot's memory of how it uses its cover.
struct CoverState {
    bool hide = false;  // stay behind the cover; clear: stand out beside it
    bool stepOutClockwise =
        false;  // the side it steps out to (seen from above, turning from the target), drawn at random
    unsigned char countdown = 0;  // steps left before it switches between hiding and stepping out
};

// The bot, its cover and the enemy that fights it.
struct CoverSituation {
    Vec3 position;
    Vec3 targetPosition;
    Vec3 coverPoint;
    bool objectCover;  // a vehicle or object rather than an obstacle
    float coverRadius;
    bool wounded;
    int loadedAmmo;
    int clipSize;
};

struct CoverStep {
    bool moving;
    Vec3 direction;  // not normalised
    bool reload;
    bool hasWaypoint;
    Vec3 waypoint;
};

// False once the cover is too far from the target to fight from.
bool CoverStillUseful(Vec3 coverPoint, Vec3 targetPosition, float maxSq);

// Hides behind the cover as seen from the target, reloading there, then after a random while steps
// out to one side to fight, and back again. A wounded bot stays hidden.
CoverStep CoverMove(const CoverSituation& situation, CoverState& state);
