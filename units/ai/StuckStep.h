#pragma once

#include "core/Vec3.h"

// What a walking bot remembers of where it made no way: the patch it has kept to, the least and the
// greatest x and y it stood at.
struct StuckState {
    Vec3 patchLow = {0.0f, 0.0f, 0.0f};
    Vec3 patchHigh = {0.0f, 0.0f, 0.0f};
    float stillSeconds = 0.0f;  // how long it has meant to walk within its patch
    float asideSeconds = 0.0f;  // how long its step aside has still to go
    bool asideLeft = false;     // the side of the last step aside
    Vec3 aside = {0.0f, 0.0f, 0.0f};
};

struct WalkStep {
    Vec3 direction;
    bool stuck;  // it has just found itself stuck: it also takes another way
};

// The way a bot walks on this step, which stands for the seconds given, given the way it wants (unit,
// ground plane): a bot that has meant to walk for some seconds without leaving a spot, or a small
// patch it runs to and fro in, walks against something its path grid and its steering do not know,
// so it steps aside and back for a while, to the other side each time it sticks again, then takes its
// way anew. Both spells are times, so that a bot steps aside as soon and as far at any frame rate.
WalkStep WalkOrStepAside(Vec3 position, Vec3 wanted, float seconds, StuckState& state);

// A bot that does not mean to walk this step starts its count afresh where it stands.
void StandStill(Vec3 position, StuckState& state);
