#include "core/SphereTests.h"
#include "physics/ObjectLists.h"
#include "physics/PhysicsSystem.h"
#include "physics/collision/ModelCollision.h"
#include "physics/collision/ShapeQueries.h"
#include "world/Tree.h"
#include "world/World.h"

#include <cmath>
#include <limits>

namespace {

constexpr float Unbounded = std::numeric_limits<float>::infinity();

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
    VisitObjectLists(world, testList);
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

// Which of two hits at the same distance a query keeps: the one of the list it walks first.
enum ListRank { RankObjects, RankTerrain, RankTrees, RankScrap };

// A ray that tests spheres alone (level 0), through the objects taken for the pass: the same hit as
// NearestHit. Each object's own test still decides; the flat list only spares reading objects the
// ray misses. The land is cast last, no farther than the nearest object hit, which it must beat.
bool CastSpheresOfPass(World& world, RayPass& pass, const Ray& ray, unsigned mask, RayHit& out, const void* skip,
                       int flag) {
    bool found = false;
    float nearestDistanceSquared = 0.0f;
    ListRank nearestRank = RankObjects;
    const auto record = [&](RayHit& hit, void* object, int kind, ListRank rank) {
        const float distanceSquared = Vec3::DistanceSquared(ray.origin, hit.point);
        if (found && (distanceSquared > nearestDistanceSquared ||
                      (distanceSquared == nearestDistanceSquared && rank >= nearestRank))) {
            return;
        }
        hit.part = object;
        hit.partKind = kind;
        out = hit;
        nearestDistanceSquared = distanceSquared;
        nearestRank = rank;
        found = true;
    };
    for (const RayPass::Entry& entry : pass.Entries(world)) {
        RayHit hit;
        if ((mask & entry.listBit) && entry.object != skip && TestRaySphere(ray, entry.sphere) &&
            ModelCollision::IntersectRay(ray, *entry.collision, hit, 0, flag != 0)) {
            record(hit, entry.object, entry.kind, entry.listBit == QueryTrees ? RankTrees : RankObjects);
        }
    }
    if ((mask & QueryTerrain) && skip != &world.terrain) {
        const float reach = found ? RayPass::LandReach(nearestDistanceSquared) : Unbounded;
        RayHit hit;
        if (world.terrain.Raycast(ray, hit.point, hit.normal, false, flag != 0, reach)) {
            record(hit, &world.terrain, HitTerrain, RankTerrain);
        }
    }
    if (mask & QueryScrap) {
        for (ScrapPiece* piece : world.looseScrap) {
            RayHit hit;
            if (piece != skip && piece->collision &&
                CollisionShape::IntersectRay(ray, *piece->collision, hit, 0, flag != 0)) {
                record(hit, piece, HitScrap, RankScrap);
            }
        }
    }
    return found;
}

}  // namespace

bool PhysicsSystem::CastRay(const Ray& ray, unsigned mask, RayHit& hit, const void* skip, int level, int flag) {
    if (rayPass.IsOpen() && level == 0) {
        return CastSpheresOfPass(*world, rayPass, ray, mask, hit, skip, flag);
    }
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
