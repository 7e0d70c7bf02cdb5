#pragma once

#include "core/IndexedTriangles.h"
#include "core/Vec3.h"

#include <cstdint>
#include <list>
#include <string>

struct BoxTreeNode;

// The collision data of one mesh and collision name, shared by every shape built from it: the
// model-space sphere, hull and box tree. Kept in the CollisionDataCache under its .col path.
struct CollisionData {
    std::string name;
    Vec3 centre = {0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    IndexedTriangles hull;
    BoxTreeNode* boxRoot = nullptr;
    int32_t referenceCount = 0;
};

// The model-space bounding sphere of a whole model, shared by the handles of one .sph path.
struct SphereCacheEntry {
    std::string name;
    Vec3 centre = {0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    int32_t referenceCount = 0;
};

// Both caches find their records by path, ignoring the case of ASCII letters; records keep their
// address while they are listed.
std::list<CollisionData>& CollisionDataCache();
std::list<SphereCacheEntry>& SphereCache();
CollisionData* FindCollisionData(const std::string& path);
SphereCacheEntry* FindSphereEntry(const std::string& path);
// One user less; the last one returns the shared box tree to the pool and erases the record.
void ReleaseCollisionData(CollisionData* data);
void ReleaseSphereEntry(SphereCacheEntry* entry);
