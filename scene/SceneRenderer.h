#pragma once

#include "app/PoolRebuilder.h"

class SceneLighting;
class World;

// Placeholder of the scene renderer, filled in when the scene rendering is built: it takes the
// world's pool requests and thread switches and draws nothing yet. The pool requests are virtual
// (through PoolRebuilder) for the console's reload commands.
class SceneRenderer : public PoolRebuilder {
public:
    void RebuildPoolsNow(int categories) override;
    void RequestPoolRebuild(int categories) override;
    void ClearPools(int categories);
    void ClearBillboards();
    void StopThreads() { threadsRunning = false; }
    void StartThreads() { threadsRunning = true; }
    void Update(float dt);
    SceneLighting* Lighting() const { return nullptr; }

    World* world = nullptr;  // cleared by the world when it goes away
    bool threadsRunning = false;
};
