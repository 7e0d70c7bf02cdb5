#pragma once

#include "core/CriticalSection.h"
#include "scene/RenderPool.h"

#include <atomic>
#include <cstdint>

class Bone;
class Thread;
class World;

// The render pools of one world by object kind: the soldiers' in two buffers, refilled by the
// "pool rebuild thread" and swapped in, the others refilled at once on the caller's thread.
// Every rebuild takes the world lock, then the render lock, then the pool lock.
class ScenePools {
public:
    explicit ScenePools(World* drawn) : world(drawn) {}
    // Stops the thread.
    ~ScenePools();
    ScenePools(const ScenePools&) = delete;
    ScenePools& operator=(const ScenePools&) = delete;

    // Starts the thread unless it runs; it drops soldier rebuilds asked for while it was stopped.
    void StartThread();
    void StopThread();
    bool ThreadRunning() const { return thread != nullptr; }

    // Empties the pools of the categories (the soldier bit both buffers) and forgets their pending
    // rebuilds.
    void Clear(int bits);
    // Refills the pools of the categories from the world's lists.
    void Rebuild(int bits);
    // Other categories at once; the soldiers by the thread.
    void Request(int bits);
    // Takes a bone about to be freed, with its descendants, out of both soldier buffers.
    void ForgetSoldierBones(Bone* bone);
    // Takes a bone about to be freed, with its descendants, out of every pool: an object removed
    // after the frame's rebuild requests is never drawn from a pool that still holds it.
    void ForgetBones(Bone* bone);

    // The current soldier buffer, drawn under the pool lock so the thread never refills it
    // meanwhile.
    void DrawSoldiers();
    const RenderPool& Vehicles() const { return vehiclePool; }
    const RenderPool& Generic() const { return genericPool; }
    const RenderPool& Grenades() const { return grenadePool; }
    const RenderPool& Trees() const { return treePool; }
    const RenderPool& Weapons() const { return weaponPool; }
    // The current soldier buffer; callers hold no lock only while the thread is stopped.
    const RenderPool& Soldiers() const { return *currentSoldiers; }
    uint32_t PendingBits() const { return pending; }

    World* world;

private:
    static void ThreadProc(Thread& thread, void* data);
    void FillSoldiers(RenderPool& pool);
    void FillWeapons();
    void FillVehicles();
    void FillGeneric();
    void FillGrenades();
    void FillTrees();

    RenderPool soldierPools[2];
    RenderPool* currentSoldiers = &soldierPools[0];
    RenderPool vehiclePool;
    RenderPool genericPool;
    RenderPool grenadePool;
    RenderPool treePool;
    RenderPool weaponPool;
    Thread* thread = nullptr;
    CriticalSection lock;
    std::atomic<uint32_t> pending{0};
};
