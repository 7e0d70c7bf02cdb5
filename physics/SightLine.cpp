#include "core/SphereTests.h"
#include "physics/PhysicsSystem.h"
#include "physics/collision/ModelCollision.h"
#include "physics/collision/ShapeQueries.h"
#include "world/World.h"
#include "world/WorldTypes.h"

#include <cmath>
#include <vector>

namespace {

// Whether no hit on the sphere (a bounded one) can come within the distance. A hit lies on the
// sphere, no nearer than its centre's distance less its radius; the sphere test's rounding of that
// entry point stays far below a hundredth of the centre's distance, which the margin covers many
// times over.
bool WhollyBeyond(const Ray& ray, const Sphere& sphere, float distance) {
    const Vec3 toCentre = sphere.center - ray.origin;
    const float reach = (distance + sphere.radius) * 1.01f + 0.01f;
    return Vec3::Dot(toCentre, toCentre) > reach * reach;
}

// Where the target stands among the pass's objects, or the end when the pass left it out.
std::vector<RayPass::Entry>::const_iterator FindEntry(const std::vector<RayPass::Entry>& entries, const void* target) {
    auto at = entries.begin();
    while (at != entries.end() && at->object != target) {
        ++at;
    }
    return at;
}

}  // namespace

// The pass's cast keeps a hit unless one kept before is nearer, or as near and of a list walked
// earlier (objects, then the land, the trees, the scrap). With every object hit a number this
// keeps the least hit in that order, so the target is kept exactly when every object hit before it
// is farther and every hit after it (the land's and the scrap's too) is no nearer. Which hit beats
// the target does not matter, so the first one found ends the search.
bool PhysicsSystem::FirstHitIs(const Ray& ray, unsigned mask, const void* target, const void* skip, int flag) {
    const auto castWhole = [&] {
        RayHit hit;
        return CastRay(ray, mask, hit, skip, 0, flag) && hit.part == target;
    };
    const std::vector<RayPass::Entry>* entries = rayPass.IsOpen() ? &rayPass.Entries(*world) : nullptr;
    if (!entries || !rayPass.SpheresBounded() || !RayPass::Bounded(ray.origin) || !RayPass::Bounded(ray.direction)) {
        return castWhole();
    }
    const auto own = FindEntry(*entries, target);
    // The land, walked after every object, ranks before the trees: a tree is left to the whole cast.
    if (own != entries->end() && own->listBit == QueryTrees) {
        return castWhole();
    }
    RayHit targetHit;
    if (own == entries->end() || !(mask & own->listBit) || target == skip || !TestRaySphere(ray, own->sphere) ||
        !ModelCollision::IntersectRay(ray, *own->collision, targetHit, 0, flag != 0)) {
        return false;
    }
    const float targetDistanceSquared = Vec3::DistanceSquared(ray.origin, targetHit.point);
    // A hit that is not a number displaces the one kept: after the target, it beats it.
    const auto beatenBy = [&](const RayHit& hit, bool earlier) {
        const float distanceSquared = Vec3::DistanceSquared(ray.origin, hit.point);
        return earlier ? distanceSquared <= targetDistanceSquared : !(distanceSquared >= targetDistanceSquared);
    };
    const float targetDistance = std::sqrt(targetDistanceSquared);
    for (auto entry = entries->begin(); entry != entries->end(); ++entry) {
        RayHit hit;
        if (entry != own && (mask & entry->listBit) && entry->object != skip &&
            !WhollyBeyond(ray, entry->sphere, targetDistance) && TestRaySphere(ray, entry->sphere) &&
            ModelCollision::IntersectRay(ray, *entry->collision, hit, 0, flag != 0) && beatenBy(hit, entry < own)) {
            return false;
        }
    }
    if (mask & QueryScrap) {
        for (ScrapPiece* piece : world->looseScrap) {
            RayHit hit;
            // A piece's sphere, unlike the pass's, may be too large for the margin's reckoning.
            if (piece != skip && piece->collision &&
                !(RayPass::Bounded(piece->collision->GetSphere()) &&
                  WhollyBeyond(ray, piece->collision->GetSphere(), targetDistance)) &&
                CollisionShape::IntersectRay(ray, *piece->collision, hit, 0, flag != 0) && beatenBy(hit, false)) {
                return false;
            }
        }
    }
    // No object beats the target, so the pass would cast the land no farther than the target's hit.
    if ((mask & QueryTerrain) && skip != &world->terrain) {
        RayHit hit;
        if (world->terrain.Raycast(ray, hit.point, hit.normal, false, flag != 0,
                                   RayPass::LandReach(targetDistanceSquared)) &&
            beatenBy(hit, false)) {
            return false;
        }
    }
    return true;
}
