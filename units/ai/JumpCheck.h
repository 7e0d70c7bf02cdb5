#pragma once

#include "core/Vec3.h"

#include <functional>

// Ground height under a point of the ground plane.
using HeightSampler = std::function<float(float x, float y)>;

// One walking step as the jump check sees it.
struct JumpProbe {
    Vec3 position;
    Vec3 direction;    // unit, in the ground plane
    bool wasMoving;    // it meant to walk on the step before
    float movedSq;     // squared distance walked since the step before
    float jumpHeight;  // of its soldier type
};

// True when the bot should jump: a rise a little ahead that it cannot walk up, or, when it is stuck
// against a small step it can clear, that step.
bool ShouldJump(const HeightSampler& heightAt, const JumpProbe& probe);
