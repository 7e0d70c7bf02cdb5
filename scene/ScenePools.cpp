#include "scene/ScenePools.h"

#include "core/CpuInfo.h"
#include "core/ScopedLock.h"
#include "core/Thread.h"
#include "model/Bone.h"
#include "model/Model.h"
#include "render/RenderLock.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/Tree.h"
#include "world/World.h"

namespace {

constexpr uint32_t kSleepShared = 15;
constexpr uint32_t kSleepAlone = 25;
constexpr int kCategoryBits = 32;

// A model that failed to load has no root: it is left out.
void AddModel(RenderPool& pool, Model* model) {
    if (Bone* root = model ? model->Root() : nullptr) {
        pool.Add(root);
    }
}

void AddPieces(RenderPool& pool, const std::vector<ScrapPiece*>& pieces) {
    for (const ScrapPiece* piece : pieces) {
        if (piece->bone) {
            pool.Add(piece->bone);
        }
    }
}

}  // namespace

ScenePools::~ScenePools() { StopThread(); }

void ScenePools::StartThread() {
    if (!thread) {
        // Soldier rebuilds asked for while no thread ran are dropped here, not by the thread, so
        // that one asked for just after the start is kept.
        pending = 0;
        thread = new Thread(&ScenePools::ThreadProc, "pool rebuild thread", this);
    }
}

void ScenePools::StopThread() {
    delete thread;
    thread = nullptr;
}

void ScenePools::Clear(int bits) {
    // Releasing the batches' handles takes the render lock: it comes before the pool lock.
    ScopedLock renderGuard(RenderLock);
    ScopedLock guard(lock);
    pending &= ~static_cast<uint32_t>(bits);
    if (bits & PoolSoldiers) {
        soldierPools[0].Clear();
        soldierPools[1].Clear();
    }
    if (bits & PoolVehicles) vehiclePool.Clear();
    if (bits & PoolWeapons) weaponPool.Clear();
    if (bits & PoolGeneric) genericPool.Clear();
    if (bits & PoolGrenades) grenadePool.Clear();
    if (bits & PoolTrees) treePool.Clear();
}

void ScenePools::Rebuild(int bits) {
    if (!world) {
        Clear(bits);
        return;
    }
    // The world lock first: the world's own updates hold it while they ask for rebuilds. The render
    // lock before the pool lock, as the main thread draws the soldier buffer under both.
    ScopedLock worldGuard(world->lock);
    ScopedLock renderGuard(RenderLock);
    ScopedLock guard(lock);
    Clear(bits & ~PoolSoldiers);
    pending &= ~static_cast<uint32_t>(bits);
    if (bits & PoolSoldiers) {
        RenderPool& back = currentSoldiers == &soldierPools[0] ? soldierPools[1] : soldierPools[0];
        back.Clear();
        FillSoldiers(back);
        currentSoldiers = &back;
    }
    if (bits & PoolGrenades) FillGrenades();
    if (bits & PoolWeapons) FillWeapons();
    if (bits & PoolVehicles) FillVehicles();
    if (bits & PoolGeneric) FillGeneric();
    if (bits & PoolTrees) FillTrees();
}

void ScenePools::Request(int bits) {
    if (bits & ~PoolSoldiers) {
        Rebuild(bits & ~PoolSoldiers);
    }
    pending |= static_cast<uint32_t>(bits & PoolSoldiers);
}

void ScenePools::ForgetSoldierBones(Bone* bone) {
    ScopedLock guard(lock);
    soldierPools[0].Forget(bone);
    soldierPools[1].Forget(bone);
}

void ScenePools::ForgetBones(Bone* bone) {
    ScopedLock guard(lock);
    for (RenderPool* pool :
         {&soldierPools[0], &soldierPools[1], &vehiclePool, &genericPool, &grenadePool, &treePool, &weaponPool}) {
        pool->Forget(bone);
    }
}

void ScenePools::DrawSoldiers() {
    // The frame's draw step holds the render lock already; taken here too, it keeps the order of
    // the rebuilds.
    ScopedLock renderGuard(RenderLock);
    ScopedLock guard(lock);
    currentSoldiers->Draw();
}

void ScenePools::FillSoldiers(RenderPool& pool) {
    for (Soldier* soldier : world->soldiers) {
        AddModel(pool, &soldier->model);
    }
    AddPieces(pool, world->looseScrap);
}

void ScenePools::FillWeapons() {
    for (Soldier* soldier : world->soldiers) {
        for (Weapon* weapon : soldier->weapons) {
            AddModel(weaponPool, &weapon->model);
        }
    }
    for (Weapon* weapon : world->droppedWeapons) {
        AddModel(weaponPool, &weapon->model);
    }
}

void ScenePools::FillVehicles() {
    for (Vehicle* vehicle : world->vehicles) {
        AddModel(vehiclePool, &vehicle->model);
    }
    AddPieces(vehiclePool, world->vehicleDebris);
}

void ScenePools::FillGeneric() {
    for (GenericObject* object : world->genericObjects) {
        AddModel(genericPool, object->GetModel());
    }
    AddPieces(genericPool, world->genericDebris);
}

void ScenePools::FillGrenades() {
    for (GrenadePickup* pickup : world->grenadePickups) {
        AddModel(grenadePool, &pickup->model);
    }
}

void ScenePools::FillTrees() {
    for (Tree* tree : world->trees) {
        AddModel(treePool, &tree->model);
    }
}

void ScenePools::ThreadProc(Thread& thread, void* data) {
    auto* pools = static_cast<ScenePools*>(data);
    CpuInfo cpu{};
    GetCpuInfo(cpu);
    const uint32_t sleep = cpu.logicalProcessors > 1 ? kSleepShared : kSleepAlone;
    while (!thread.StopRequested()) {
        for (int i = 0; i < kCategoryBits && pools->pending != 0; ++i) {
            if (pools->pending & (1u << i)) {
                pools->Rebuild(1 << i);
            }
        }
        thread.SleepUnlessStopped(sleep);
    }
}
