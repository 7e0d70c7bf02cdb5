#pragma once

#include "units/ai/AIManager.h"
#include "world/World.h"

// Builds the brains over the soldiers placed so far, then swaps in a flat hand-made map of
// cells x cells navigation cells of 5 units and a bucket grid of buckets x buckets cells holding
// every squad.
inline void StartOnFlatMap(World& world, int cells, int buckets = 3) {
    AIManager& ai = world.ai;
    ai.Init(&world);
    ai.nav = NavGrid(cells, cells, 5);
    ai.buckets.Reset(buckets, buckets, 100);
    for (TeamBrain& brain : ai.brains) {
        for (Squad& squad : brain.squads) {
            ai.buckets.InsertSquad(&squad);
        }
    }
}
