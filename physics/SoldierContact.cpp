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
// A soldier that stood at least this share of the squared side reach from the other at the frame's
// start had been kept clear of it (pushes leave it at the reach, give or take rounding).
constexpr float StoodClearShare = 0.98f;

Vec3 FrameMotion(const Soldier& soldier) { return soldier.body.position - soldier.body.previousPosition; }

// Whether the frame's step of the two, one as the other sees it, which ended at `to` (the soldier's
// centre less the other's), began clear of the other and went past its centre within the side reach:
// the long steps of a slow frame, which shorter steps would have stopped at each other.
bool SteppedThrough(Vec3 step, Vec3 to, float side) {
    const float stepSq = step.x * step.x + step.y * step.y;
    // Ending on the far side of a centre it stood clear of takes a step longer than that distance:
    // the usual short step is told at once.
    if (stepSq < side * side * StoodClearShare) {
        return false;
    }
    const Vec3 from = to - step;
    if (from.x * to.x + from.y * to.y >= 0.0f || from.x * from.x + from.y * from.y < side * side * StoodClearShare) {
        return false;
    }
    // The step's nearest approach to the other's centre, squared, is cross^2 / |step|^2.
    const float cross = from.x * to.y - from.y * to.x;
    return cross * cross < side * side * stepSq;
}

}  // namespace

void SoldierContact(float dt, Soldier& soldier, Soldier& other) {
    SoldierBody& body = soldier.body;
    if (other.body.onSoldier && other.body.soldierBelow == &soldier) {
        return;
    }
    const Vec3 motion = FrameMotion(soldier);
    const Vec3 centre = soldier.collision.centre + motion;
    const Vec3 otherCentre = ContactCentre(other);
    const Vec3 d = centre - otherCentre;
    const float u = d.x * d.x + d.y * d.y;
    const float reach = soldier.collision.radius + other.collision.radius;
    const float side = reach * SoldierSideReach;
    const bool standsOnOther = body.onSoldier && body.soldierBelow == &other;
    // The other's step counts as much as this one's: two walking at each other meet halfway.
    const Vec3 step = motion - SoldierStep(other);
    const bool steppedThrough = SteppedThrough(step, d, side);
    if ((u > side * side && !steppedThrough) || (std::fabs(d.z) > reach * StackHeight && !standsOnOther)) {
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
    if (steppedThrough) {
        // Held on the side it came from, at the reach.
        const Vec3 from = d - step;
        const float fromApart = std::sqrt(from.x * from.x + from.y * from.y);
        body.position = body.position + Vec3{from.x / fromApart * side - d.x, from.y / fromApart * side - d.y, 0.0f};
    } else if (u > 0.0f) {
        const float apart = std::sqrt(u);
        body.position = body.position + Vec3{d.x / apart, d.y / apart, 0.0f} * (side - apart);
    } else {
        body.position = body.position - body.facing * side;
    }
}

Vec3 SoldierStep(const Soldier& soldier) {
    const Vec3 motion = FrameMotion(soldier);
    return motion.x * motion.x + motion.y * motion.y > SoldierPlacedStep * SoldierPlacedStep ? Vec3{0.0f, 0.0f, 0.0f}
                                                                                             : motion;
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
        grid.Near(soldier.collision.centre, soldier.collision.centre + FrameMotion(soldier), from, below, near);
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
