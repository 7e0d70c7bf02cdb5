#include "physics/SoldierContact.h"

#include "units/Soldier.h"
#include "world/World.h"

#include <cmath>

namespace {

// Shares of the two collision radii: how near two soldiers come sideways, and how far apart their
// centres stand when one is on the other's head.
constexpr float SideReach = 0.5714286f;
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
    const Vec3 otherCentre =
        other.body.collisionCurrent ? other.collision.centre : other.collision.centre + FrameMotion(other);
    const Vec3 d = centre - otherCentre;
    const float u = d.x * d.x + d.y * d.y;
    const float reach = soldier.collision.radius + other.collision.radius;
    const float side = reach * SideReach;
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
