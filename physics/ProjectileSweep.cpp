#include "physics/ProjectileSweep.h"

#include "physics/PhysicsSystem.h"
#include "physics/UnitSteps.h"
#include "physics/collision/CollisionShape.h"
#include "physics/collision/ModelCollision.h"
#include "physics/collision/ShapeQueries.h"
#include "units/Projectile.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/ModelObject.h"
#include "world/Tree.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Box-level tests for the big, slow shots; triangles for the rest.
constexpr int BoxLevel = 2;
constexpr int TriangleLevel = 3;
constexpr int ShapeTriangleLevel = 2;  // a single shape counts its levels from the box
constexpr float StillDistance = 0.00001f;
// A loose piece hit by a small shot smokes a little longer.
constexpr float HitScrapTimer = 1.0f;

bool Moved(const Projectile& p) {
    const Vec3 d = p.position - p.previousPosition;
    return std::fabs(d.x) > StillDistance || std::fabs(d.y) > StillDistance || std::fabs(d.z) > StillDistance;
}

class HitCollector {
public:
    explicit HitCollector(const Segment& s) : segment(s) {}

    void Add(RayHit hit, void* object, int kind) {
        hit.object = object;
        hit.kind = kind;
        hits.push_back({hit, Vec3::DistanceSquared(segment.start, hit.point)});
    }
    template <typename List>
    void TestModels(List& list, int kind, int level) {
        for (auto* object : list) {
            RayHit hit;
            if (ModelCollision::IntersectSegment(segment, object->collision, hit, level)) {
                Add(hit, object, kind);
            }
        }
    }
    // Nearest first; equal distances keep the order of the tests.
    void Sort() {
        std::stable_sort(hits.begin(), hits.end(), [](const ProjectileHit& a, const ProjectileHit& b) {
            return a.distanceSquared < b.distanceSquared;
        });
    }

    const Segment segment;
    std::vector<ProjectileHit> hits;
};

void CollectSoldiersAndItems(World& world, const Projectile& projectile, HitCollector& collector) {
    const bool big = projectile.kind == RocketKind || projectile.kind == ShellKind;
    const int level = big ? BoxLevel : TriangleLevel;
    for (Soldier* soldier : world.soldiers) {
        RayHit hit;
        if (soldier != projectile.owner && soldier->health > 0.0f &&
            ModelCollision::IntersectSegment(collector.segment, soldier->collision, hit, level)) {
            collector.Add(hit, soldier, HitSoldier);
        }
    }
    for (ScrapPiece* piece : world.looseScrap) {
        RayHit hit;
        if (piece->collision &&
            CollisionShape::IntersectSegment(collector.segment, *piece->collision, hit, ShapeTriangleLevel)) {
            collector.Add(hit, piece, HitScrap);
            if (!big) piece->timer = HitScrapTimer;
        }
    }
    collector.TestModels(world.droppedGrenades, HitGrenade, level);
    collector.TestModels(world.droppedWeapons, HitWeapon, level);
}

void SweepProjectile(PhysicsSystem& physics, Projectile& projectile) {
    // A projectile ended earlier this frame waits for its removal without hitting again.
    if (!projectile.alive || projectile.atRest || !Moved(projectile)) return;
    projectile.swept = true;
    World& world = *physics.world;
    HitCollector collector({projectile.previousPosition, projectile.position});
    if (projectile.kind == FlameKind) {
        ProjectileBurnsSoldiers(physics, projectile);
    } else {
        // A stuck shell stays where it struck.
        if (projectile.kind == ShellKind && projectile.fuseActive) return;
        CollectSoldiersAndItems(world, projectile, collector);
    }
    collector.TestModels(world.vehicles, HitVehicle, TriangleLevel);
    collector.TestModels(world.genericObjects, HitGeneric, TriangleLevel);
    collector.TestModels(world.trees, HitTree, TriangleLevel);
    collector.TestModels(world.modelObjects, HitModelObject, TriangleLevel);
    collector.Sort();

    RayHit ground;
    // An object exactly as far as the ground is taken before it.
    if (TerrainSegmentHit(collector.segment, world.terrain, ground) &&
        (collector.hits.empty() ||
         collector.hits.front().distanceSquared > Vec3::DistanceSquared(collector.segment.start, ground.point))) {
        ProjectileHitsTerrain(physics, projectile, ground);
    } else if (!collector.hits.empty()) {
        ProjectileHitDispatch(physics, projectile, collector.hits.front());
    }
}

}  // namespace

void StepProjectilesOfUnits(PhysicsSystem& physics) {
    for (Projectile& projectile : physics.world->projectiles.projectiles) SweepProjectile(physics, projectile);
}
