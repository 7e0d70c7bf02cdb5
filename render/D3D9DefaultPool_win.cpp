#include <algorithm>
#include <vector>

#include "core/ScopedLock.h"
#include "render/D3D9Resources.h"

namespace {

struct PoolKind {
    D3D9::PoolRelease releaseAll;
    DeviceCallback recreateAll;
};

// Never destroyed: resources in static storage may still be made or released after it would have
// gone. Changed and walked under the RenderLock.
std::vector<PoolKind>& Kinds() {
    static std::vector<PoolKind>* const kinds = new std::vector<PoolKind>;
    return *kinds;
}

}  // namespace

namespace D3D9 {

void RegisterDefaultPoolKind(PoolRelease releaseAll, DeviceCallback recreateAll) {
    ScopedLock lock(RenderLock);
    std::vector<PoolKind>& kinds = Kinds();
    const bool known = std::any_of(kinds.begin(), kinds.end(),
                                   [releaseAll](const PoolKind& kind) { return kind.releaseAll == releaseAll; });
    if (!known) kinds.push_back({releaseAll, recreateAll});
}

bool ReleaseDefaultPool() {
    ScopedLock lock(RenderLock);
    bool released = true;
    for (const PoolKind& kind : Kinds()) released = kind.releaseAll() && released;
    return released;
}

void RecreateDefaultPool() {
    ScopedLock lock(RenderLock);
    for (const PoolKind& kind : Kinds()) kind.recreateAll();
}

}  // namespace D3D9
