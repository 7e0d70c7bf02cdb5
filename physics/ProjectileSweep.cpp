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

// The box around a swept segment. The exact sphere tests round a sphere's distance from the segment
// by up to a small share of the segment's length, so the box is grown by a margin well above that.
struct SweptBox {
    explicit SweptBox(const Segment& s)
        : low{std::min(s.start.x, s.end.x), std::min(s.start.y, s.end.y), std::min(s.start.z, s.end.z)},
          high{std::max(s.start.x, s.end.x), std::max(s.start.y, s.end.y), std::max(s.start.z, s.end.z)},
          margin(MarginShare * Vec3::Distance(s.start, s.end) + MarginFloor) {}

    // False only for a sphere that cannot touch the segment: the exact tests need not read its object.
    bool MayMeet(const Sphere& sphere) const {
        const float reach = sphere.radius * RadiusSlack + margin;
        return sphere.center.x + reach >= low.x && sphere.center.x - reach <= high.x &&
               sphere.center.y + reach >= low.y && sphere.center.y - reach <= high.y &&
               sphere.center.z + reach >= low.z && sphere.center.z - reach <= high.z;
    }

    static constexpr float RadiusSlack = 1.001f;
    static constexpr float MarginShare = 0.002f;
    static constexpr float MarginFloor = 0.01f;
    Vec3 low;
    Vec3 high;
    float margin;
};

class HitCollector {
public:
    explicit HitCollector(const Segment& s) : segment(s), bounds(s) {}

    void Add(RayHit hit, void* object, int kind) {
        hit.object = object;
        hit.kind = kind;
        hits.push_back({hit, Vec3::DistanceSquared(segment.start, hit.point)});
    }
    template <typename List>
    void TestModels(List& list, int kind, int level) {
        for (auto* object : list) {
            RayHit hit;
            if (bounds.MayMeet(object->collision.GetSphere()) &&
                ModelCollision::IntersectSegment(segment, object->collision, hit, level)) {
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
    const SweptBox bounds;
    std::vector<ProjectileHit> hits;
};

void CollectSoldiersAndItems(World& world, const Projectile& projectile, HitCollector& collector) {
    const bool big = projectile.kind == RocketKind || projectile.kind == ShellKind;
    const int level = big ? BoxLevel : TriangleLevel;
    for (Soldier* soldier : world.soldiers) {
        RayHit hit;
        if (soldier != projectile.owner && soldier->health > 0.0f &&
            collector.bounds.MayMeet(soldier->collision.GetSphere()) &&
            ModelCollision::IntersectSegment(collector.segment, soldier->collision, hit, level)) {
            collector.Add(hit, soldier, HitSoldier);
        }
    }
    for (ScrapPiece* piece : world.looseScrap) {
        RayHit hit;
        if (piece->collision && collector.bounds.MayMeet(piece->collision->GetSphere()) &&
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
