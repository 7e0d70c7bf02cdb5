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

namespace {

// One query against the world's lists in their fixed order; each hit keeps the object in part and
// its kind in partKind.
template <typename ModelTest, typename ShapeTest, typename TerrainTest>
bool NearestHit(World& world, unsigned mask, Vec3 origin, RayHit& out, const void* skip, ModelTest modelTest,
                ShapeTest shapeTest, TerrainTest terrainTest) {
    // Only a strictly nearer hit replaces the one kept, so equal distances keep the order of the
    // lists and of the objects in them.
    bool found = false;
    float nearestDistanceSquared = 0.0f;
    const auto record = [&](RayHit& hit, void* object, int kind) {
        const float distanceSquared = Vec3::DistanceSquared(origin, hit.point);
        if (found && distanceSquared >= nearestDistanceSquared) {
            return;
        }
        hit.part = object;
        hit.partKind = kind;
        out = hit;
        nearestDistanceSquared = distanceSquared;
        found = true;
    };
    const auto testList = [&](unsigned bit, auto& list, int kind) {
        if (!(mask & bit)) {
            return;
        }
        for (auto* object : list) {
            RayHit hit;
            if (object != skip && modelTest(object->collision, hit)) {
                record(hit, object, kind);
            }
        }
    };
    testList(QueryModelObjects, world.modelObjects, HitModelObject);
    testList(QueryGeneric, world.genericObjects, HitGeneric);
    testList(QuerySoldiers, world.soldiers, HitSoldier);
    testList(QueryVehicles, world.vehicles, HitVehicle);
    testList(QueryGrenades, world.droppedGrenades, HitGrenade);
    testList(QueryWeapons, world.droppedWeapons, HitWeapon);
    if ((mask & QueryTerrain) && skip != &world.terrain) {
        RayHit hit;
        if (terrainTest(hit)) {
            record(hit, &world.terrain, HitTerrain);
        }
    }
    testList(QueryTrees, world.trees, HitTree);
    if (mask & QueryScrap) {
        for (ScrapPiece* piece : world.looseScrap) {
            RayHit hit;
            if (piece != skip && piece->collision && shapeTest(*piece->collision, hit)) {
                record(hit, piece, HitScrap);
            }
        }
    }
    return found;
}

}  // namespace

bool PhysicsSystem::CastRay(const Ray& ray, unsigned mask, RayHit& hit, const void* skip, int level, int flag) {
    return NearestHit(
        *world, mask, ray.origin, hit, skip,
        [&](ModelCollision& collision, RayHit& out) {
            return ModelCollision::IntersectRay(ray, collision, out, level, flag != 0);
        },
        [&](CollisionShape& shape, RayHit& out) {
            return CollisionShape::IntersectRay(ray, shape, out, level, flag != 0);
        },
        [&](RayHit& out) { return TerrainRayHit(ray, world->terrain, out, flag); });
}

bool PhysicsSystem::CastSegment(const Segment& segment, unsigned mask, RayHit& hit, const void* skip, int level,
                                int /*flag*/) {
    return NearestHit(
        *world, mask, segment.start, hit, skip,
        [&](ModelCollision& collision, RayHit& out) {
            return ModelCollision::IntersectSegment(segment, collision, out, level);
        },
        [&](CollisionShape& shape, RayHit& out) {
            return CollisionShape::IntersectSegment(segment, shape, out, level);
        },
        [&](RayHit& out) { return TerrainSegmentHit(segment, world->terrain, out); });
}
