#pragma once

#include "core/Vec3.h"

#include <cstddef>
#include <vector>

// True when point lies in front of (or beside) a soldier at position facing along facing, within
// the sight range.
bool CanSeePoint(Vec3 position, Vec3 facing, Vec3 point, float sightRangeSq);

// A rocket, shell or grenade in flight as a bot watching for danger sees it.
struct ShotInFlight {
    const void* shot;  // identifies it from step to step
    Vec3 position;
    Vec3 direction;  // unit direction of flight
    bool restingGrenade;
    bool hostile;  // fired by another team
};

// The bot's memory of the shot it watches.
struct DodgeState {
    const void* watched = nullptr;
    int dodgeWait = 0;
    bool avoiding = false;
};

// The soldier a dodge step is for.
struct DodgeSoldier {
    Vec3 position;
    Vec3 facing;
    bool squadInContact;
};

// One dodge step: bends direction away from a shot coming at the soldier (it first waits a few
// steps to see the shot come on, then steps sideways; too close it runs straight away) or from a
// grenade lying ahead. Returns the indices of hostile shots heading at it that its side should hear
// of.
std::vector<std::size_t> AvoidShots(const DodgeSoldier& soldier, const ShotInFlight* shots, std::size_t count,
                                    DodgeState& state, Vec3& direction);
