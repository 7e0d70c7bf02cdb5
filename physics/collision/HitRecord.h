#pragma once

#include "core/Vec3.h"

// The hit record of the collision tests and world queries. A node-level test writes the frame of
// the node hit into part and 7 into partKind; a world query puts the hit object and its HitKind
// there instead. object and kind carry the object in the projectile stage's hit list.
struct RayHit {
    Vec3 point = {0.0f, 0.0f, 0.0f};
    Vec3 normal = {0.0f, 0.0f, 0.0f};
    void* part = nullptr;
    int partKind = 0;
    void* object = nullptr;
    int kind = 0;
};

// The kind a node-level test writes for a hit on a collision node.
constexpr int NodeHitKind = 7;
