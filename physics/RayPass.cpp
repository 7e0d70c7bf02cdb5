/*
 * Gathers the attached objects into one list at a pass's first call and returns that same list
 * until the scope's end clears it.
 */
#include "physics/RayPass.h"

#include "physics/ObjectLists.h"
#include "physics/PhysicsSystem.h"
#include "world/Tree.h"
#include "world/World.h"

#include <algorithm>

const std::vector<RayPass::Entry>& RayPass::Entries(World& world) {
    if (taken) {
        return entries;
    }
    taken = true;
    const auto take = [&](unsigned bit, auto& list, int kind) {
        for (auto* object : list) {
            if (object->collision.IsAttached()) {
                entries.push_back({object->collision.GetSphere(), object, &object->collision, bit, kind});
            }
        }
    };
    VisitObjectLists(world, take);
    take(QueryTrees, world.trees, HitTree);
    // One sphere out of bounds makes this false for the whole pass; an empty list counts as
    // bounded.
    spheresBounded =
        std::all_of(entries.begin(), entries.end(), [](const Entry& entry) { return Bounded(entry.sphere); });
    return entries;
}
