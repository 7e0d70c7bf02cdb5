#include "physics/SoldierContact.h"

#include "physics/SoldierGrid.h"
#include "units/Soldier.h"
#include "world/World.h"

#include <cmath>

namespace {

// How far apart, as a share of the two collision radii, two centres stand when one soldier is on the
// other's head.
constexpr float StackHeight = 0.86956525f;
// Within this share of the side reach a soldier may land on the other.
constexpr float LandingShare = 0.25f;

Vec3 FrameMotion(const Soldier& soldier) { return soldier.body.position - soldier.body.previousPosition; }

}  // namespace

void SoldierContact(float dt, Soldier& soldier, Soldier& other) {
    SoldierBody& body = soldier.body;
    if (other.body.onSoldier && other.body.soldierBelow == &soldier) {
        return;
    }
    const Vec3 centre = soldier.collision.centre + FrameMotion(soldier);
    const Vec3 otherCentre = ContactCentre(other);
    const Vec3 d = centre - otherCentre;
    const float u = d.x * d.x + d.y * d.y;
    const float reach = soldier.collision.radius + other.collision.radius;
    const float side = reach * SoldierSideReach;
    const bool standsOnOther = body.onSoldier && body.soldierBelow == &other;
    if (u > side * side || (std::fabs(d.z) > reach * StackHeight && !standsOnOther)) {
        if (standsOnOther) {
            body.onSoldier = 0;
        }
        return;
    }
    if (u < side * side * LandingShare) {
        const float overlap = reach * StackHeight - std::fabs(d.z);
        if ((d.z > 0.0f && -body.velocity.z * dt >= overlap) || standsOnOther) {
            body.position.z += overlap;
            body.onSoldier = 1;
            body.soldierBelow = &other;
            body.velocity.z = 0.0f;
            return;
        }
    }
    if (u > 0.0f) {
        const float apart = std::sqrt(u);
        body.position = body.position + Vec3{d.x / apart, d.y / apart, 0.0f} * (side - apart);
    } else {
        body.position = body.position - body.facing * side;
    }
}

void SeparateFromSoldiers(World& world, float dt, Soldier& soldier) {
    for (Soldier* other : world.soldiers) {
        if (other != &soldier && other->health > 0.0f) {
            SoldierContact(dt, soldier, *other);
        }
    }
}

void SeparateFromSoldiers(SoldierGrid& grid, float dt, Soldier& soldier) {
    std::vector<std::size_t>& near = grid.nearby;
    std::size_t from = 0;
    bool moved = true;
    // Each push moves the soldier's centre: the soldiers in reach are asked for again from there.
    while (moved) {
        moved = false;
        const Soldier* below = soldier.body.onSoldier ? soldier.body.soldierBelow : nullptr;
        grid.Near(soldier.collision.centre + FrameMotion(soldier), from, below, near);
        for (std::size_t index : near) {
            Soldier& other = *grid.Soldiers()[index];
            from = index + 1;
            if (&other == &soldier || other.health <= 0.0f) {
                continue;
            }
            const Vec3 before = soldier.body.position;
            SoldierContact(dt, soldier, other);
            if (!Vec3::NearlyEqual(before, soldier.body.position, 0.0f)) {
                moved = true;
                break;
            }
        }
    }
}
