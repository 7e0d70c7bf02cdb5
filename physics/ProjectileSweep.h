#pragma once

#include "core/Segment.h"
#include "physics/collision/HitRecord.h"

#include <vector>

class World;

// A hit of a projectile's move with the squared distance of its point from the move's start. The
// hit's object and kind name what was hit and its HitKind; part and partKind keep what the
// collision test wrote.
struct HitEntry {
    RayHit hit;
    float distanceSquared = 0.0f;
};

// The hits of one projectile's move (previous to current position) against the world's lists,
// nearest first, equal distances in the order found. A flame (kind 3) tests only vehicles, generic
// objects, trees and model objects; other kinds first test living soldiers, loose scrap pieces,
// dropped grenades and dropped weapons. Rockets and shells test soldiers and items at box level,
// the rest at triangle level. owner (the firing soldier or vehicle, or null) is never hit. A piece
// of scrap hit by anything but a rocket or shell starts smoking again for a second.
std::vector<HitEntry> CollectProjectileHits(World& world, const Segment& move, const void* owner, int kind);

// The ground under the move, when it is hit no farther than the nearest entry (an object at the
// same distance wins).
bool GroundHitFirst(World& world, const Segment& move, const std::vector<HitEntry>& hits, RayHit& ground);
