#pragma once

#include "core/Sphere.h"

#include <vector>

class World;

// What a pickup sphere touches: an index into the world's dropped grenades (kind 0), dropped weapons
// (kind 1) or loose scrap (kind 2).
struct PickupHit {
    enum Kind { Grenade = 0, DroppedWeapon = 1, Scrap = 2 };
    int index;
    int kind;
};

// Every dropped grenade, dropped weapon and loose scrap piece whose sphere overlaps the sphere:
// grenades first, then weapons, then pieces, each in increasing index order. A piece is listed only
// once its timer has run out. An item without a collision tree counts as a point at its position.
std::vector<PickupHit> PickupsInSphere(World& world, const Sphere& sphere);
