#include "physics/ProjectileSweep.h"

#include "physics/PhysicsSystem.h"
#include "physics/collision/ModelCollision.h"
#include "physics/collision/ShapeQueries.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/ModelObject.h"
#include "world/Tree.h"
#include "world/World.h"

#include <algorithm>

namespace {

constexpr int kRocket = 2;
constexpr int kFlame = 3;
constexpr int kShell = 5;
constexpr int kBoxLevel = 2;
constexpr int kTriangleLevel = 3;
constexpr int kShapeTriangleLevel = 2;  // a single shape counts its levels from its sphere
constexpr float kScrapSmokeAfterHit = 1.0f;

class HitCollector {
public:
    HitCollector(const Segment& move, const void* owner) : move(move), owner(owner) {}

    template <typename List>
    void TestModels(const List& list, int level, int hitKind) {
        for (auto* object : list) {
            if (object != owner) {
                RayHit hit;
                if (ModelCollision::IntersectSegment(move, object->collision, hit, level)) {
                    Add(hit, object, hitKind);
                }
            }
        }
    }

    // True when the piece was hit.
    bool TestPiece(ScrapPiece& piece) {
        RayHit hit;
        if (!piece.collision || !CollisionShape::IntersectSegment(move, *piece.collision, hit, kShapeTriangleLevel)) {
            return false;
        }
        Add(hit, &piece, HitScrap);
        return true;
    }

    std::vector<HitEntry> Sorted() {
        std::stable_sort(hits.begin(), hits.end(),
                         [](const HitEntry& a, const HitEntry& b) { return a.distanceSquared < b.distanceSquared; });
        return std::move(hits);
    }

private:
    void Add(RayHit hit, void* object, int hitKind) {
        hit.object = object;
        hit.kind = hitKind;
        hits.push_back({hit, Vec3::DistanceSquared(move.start, hit.point)});
    }

    const Segment& move;
    const void* owner;
    std::vector<HitEntry> hits;
};

std::vector<Soldier*> LivingSoldiers(const World& world) {
    std::vector<Soldier*> living;
    for (Soldier* soldier : world.soldiers) {
        if (soldier->health > 0.0f) {
            living.push_back(soldier);
        }
    }
    return living;
}

}  // namespace

std::vector<HitEntry> CollectProjectileHits(World& world, const Segment& move, const void* owner, int kind) {
    HitCollector collector(move, owner);
    if (kind != kFlame) {
        const bool heavy = kind == kRocket || kind == kShell;
        const int level = heavy ? kBoxLevel : kTriangleLevel;
        collector.TestModels(LivingSoldiers(world), level, HitSoldier);
        for (ScrapPiece* piece : world.looseScrap) {
            if (collector.TestPiece(*piece) && !heavy) {
                piece->timer = kScrapSmokeAfterHit;
            }
        }
        collector.TestModels(world.droppedGrenades, level, HitGrenade);
        collector.TestModels(world.droppedWeapons, level, HitWeapon);
    }
    collector.TestModels(world.vehicles, kTriangleLevel, HitVehicle);
    collector.TestModels(world.genericObjects, kTriangleLevel, HitGeneric);
    collector.TestModels(world.trees, kTriangleLevel, HitTree);
    collector.TestModels(world.modelObjects, kTriangleLevel, HitModelObject);
    return collector.Sorted();
}

bool GroundHitFirst(World& world, const Segment& move, const std::vector<HitEntry>& hits, RayHit& ground) {
    if (!TerrainSegmentHit(move, world.terrain, ground)) {
        return false;
    }
    return hits.empty() || hits.front().distanceSquared > Vec3::DistanceSquared(move.start, ground.point);
}
