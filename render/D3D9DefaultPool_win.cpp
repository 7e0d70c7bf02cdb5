#include <algorithm>
#include <vector>

#include "core/ScopedLock.h"
#include "render/D3D9Resources.h"

namespace {

struct PoolKind {
    DeviceCallback releaseAll;
    DeviceCallback recreateAll;
};

std::vector<PoolKind>& Kinds() {
    static std::vector<PoolKind>* const kinds = new std::vector<PoolKind>;
    return *kinds;
}

// One pair of device callbacks walks every kind, under the RenderLock, so that all default-pool
// objects are gone before the device's reset and back after it.
void ReleaseAllKinds() {
    ScopedLock lock(RenderLock);
    for (const PoolKind& kind : Kinds()) kind.releaseAll();
}

void RecreateAllKinds() {
    ScopedLock lock(RenderLock);
    for (const PoolKind& kind : Kinds()) kind.recreateAll();
}

}  // namespace

namespace D3D9 {

void RegisterDefaultPoolKind(DeviceCallback releaseAll, DeviceCallback recreateAll) {
    ScopedLock lock(RenderLock);
    // Taken out and put back, so that the pair is registered exactly once even after the lists
    // were emptied.
    Graphics::RemoveDeviceLost(ReleaseAllKinds);
    Graphics::RemoveDeviceReset(RecreateAllKinds);
    Graphics::OnDeviceLost(ReleaseAllKinds);
    Graphics::OnDeviceReset(RecreateAllKinds);
    std::vector<PoolKind>& kinds = Kinds();
    const bool known = std::any_of(kinds.begin(), kinds.end(),
                                   [releaseAll](const PoolKind& kind) { return kind.releaseAll == releaseAll; });
    if (!known) kinds.push_back({releaseAll, recreateAll});
}

}  // namespace D3D9
