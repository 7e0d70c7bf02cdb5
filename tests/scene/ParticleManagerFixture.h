#pragma once

#include "core/Random.h"
#include "scene/ParticleManager.h"
#include "scene/ViewBasis.h"

#include <gtest/gtest.h>

// A manager without a device or data folder (textures and models stay empty), a fixed random
// sequence and the view basis looking along +X with +Z up.
class ParticleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UpdateViewBasis({0, 0, 0}, {1, 0, 0});
        SeedGameRandom(20261214);
        manager.Update(0.0f);  // the manager becomes the current one
    }

    template <typename Kind>
    Kind* SpawnAs(int kind, const EffectParams& params) {
        return static_cast<Kind*>(manager.Spawn(kind, params));
    }
    static EffectParams At(Vec3 position) {
        EffectParams params;
        params.position = position;
        return params;
    }
    void Run(float dt, int updates) {
        for (int i = 0; i < updates; ++i) manager.Update(dt);
    }
    bool Holds(const Effect* effect) const {
        for (const Effect* held : manager.Effects())
            if (held == effect) return true;
        return false;
    }
    // Updates of dt until the effect has been removed; -1 when it is still there after the limit.
    int UpdatesUntilRemoved(const Effect* effect, float dt, int limit) {
        for (int i = 1; i <= limit; ++i) {
            manager.Update(dt);
            if (!Holds(effect)) return i;
        }
        return -1;
    }

    ParticleManager manager;
};
