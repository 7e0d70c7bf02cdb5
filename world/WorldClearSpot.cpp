#include "world/World.h"

#include "core/Segment.h"
#include "physics/SoldierContact.h"
#include "units/Soldier.h"

#include <cmath>

namespace {

// Beyond the sideways reach of two soldiers' contact, for their contact centres standing a little off
// their bodies.
constexpr float SpareRoom = 0.2f;
// Rings of spots looked at around a taken point, one contact apart, with this many more spots on
// each ring than on the one inside it.
constexpr int SpotRings = 4;
constexpr int SpotsPerRing = 8;
// The way from the point to a spot is looked along at this height over the point, above the ground
// it stands on.
constexpr float WayLift = 1.0f;
constexpr float FullTurn = 6.2831853f;

// How far apart the two must stand for the contact to leave both where they are. A soldier not yet
// stood up has no collision size: it is taken as large as the other.
float ClearDistance(const Soldier& placed, const Soldier& other) {
    const float own = placed.collision.radius > 0.0f ? placed.collision.radius : other.collision.radius;
    return (own + other.collision.radius) * SoldierSideReach + SpareRoom;
}

// The first live soldier standing too near the spot, or null.
const Soldier* InTheWay(const std::vector<Soldier*>& soldiers, const Soldier& placed, Vec3 spot) {
    for (const Soldier* other : soldiers) {
        if (other == &placed || other->health <= 0.0f) {
            continue;
        }
        const float dx = spot.x - other->body.position.x;
        const float dy = spot.y - other->body.position.y;
        const float apart = ClearDistance(placed, *other);
        if (dx * dx + dy * dy < apart * apart) {
            return other;
        }
    }
    return nullptr;
}

}  // namespace

Vec3 World::ClearSpotFor(const Soldier& placed, Vec3 wanted) {
    const Soldier* blocker = InTheWay(soldiers, placed, wanted);
    if (!blocker) {
        return wanted;
    }
    const float step = ClearDistance(placed, *blocker);
    const Vec3 lift{0.0f, 0.0f, WayLift};
    for (int ring = 1; ring <= SpotRings; ++ring) {
        const int spots = SpotsPerRing * ring;
        for (int i = 0; i < spots; ++i) {
            const float angle = FullTurn * static_cast<float>(i) / static_cast<float>(spots);
            const float distance = step * static_cast<float>(ring);
            const Vec3 spot = wanted + Vec3{std::cos(angle) * distance, std::sin(angle) * distance, 0.0f};
            if (InTheWay(soldiers, placed, spot)) {
                continue;
            }
            // Not behind a wall, inside a hill, a building or a vehicle.
            RayHit hit;
            if (!physics.CastSegment({wanted + lift, spot + lift}, QueryTerrain | QueryGeneric | QueryVehicles, hit,
                                     nullptr, 0, 0)) {
                return spot;
            }
        }
    }
    return wanted;
}

void World::PutBack(Soldier& soldier, Vec3 wanted) {
    soldier.SetPosition(ClearSpotFor(soldier, wanted));
    // The contacts of the frame would take the way from where it lay for a stride and shove whoever
    // stands along it.
    soldier.body.previousPosition = soldier.body.position;
}
