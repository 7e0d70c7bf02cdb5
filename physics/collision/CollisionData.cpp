/*
 * Keeps two lists of reference-counted records, one for collision data and one for bounding
 * spheres, both searched by path without regard to case. A lookup leaves the count alone; the
 * release functions lower it and drop the record once it reaches zero. The records live in linked
 * lists, so a pointer to one survives the insertion and erasure of others.
 */
#include "physics/collision/CollisionData.h"

#include "core/TextUtil.h"
#include "physics/collision/BlockPool.h"

namespace {

template <typename Record>
Record* FindByPath(std::list<Record>& records, const std::string& path) {
    for (Record& record : records) {
        if (EqualsIgnoringCase(record.name, path)) {
            return &record;
        }
    }
    return nullptr;
}

template <typename Record>
void EraseRecord(std::list<Record>& records, const Record* record) {
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (&*it == record) {
            records.erase(it);
            return;
        }
    }
}

}  // namespace

std::list<CollisionData>& CollisionDataCache() {
    static std::list<CollisionData> cache;
    return cache;
}

std::list<SphereCacheEntry>& SphereCache() {
    static std::list<SphereCacheEntry> cache;
    return cache;
}

CollisionData* FindCollisionData(const std::string& path) { return FindByPath(CollisionDataCache(), path); }

SphereCacheEntry* FindSphereEntry(const std::string& path) { return FindByPath(SphereCache(), path); }

void ReleaseCollisionData(CollisionData* data) {
    if (!data || --data->referenceCount > 0) {
        return;
    }
    // The tree goes first, because after the erase data points at a destroyed record.
    FreeBoxTree(data->boxRoot);
    EraseRecord(CollisionDataCache(), data);
}

void ReleaseSphereEntry(SphereCacheEntry* entry) {
    if (!entry || --entry->referenceCount > 0) {
        return;
    }
    EraseRecord(SphereCache(), entry);
}
