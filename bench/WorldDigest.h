#pragma once

#include "units/Soldier.h"
#include "world/World.h"

#include <cstdint>

// A six-digit fingerprint of where every soldier of a world stands and how he fares, for telling
// whether a faster build fights the very same battle: a change to any decision moves somebody, and
// the moved soldier changes the fingerprint (but for a chance of one in a million). Six digits, as
// the benchmark's console prints a counter to six significant digits.
inline double WorldDigest(const World& world) {
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    for (const Soldier* soldier : world.soldiers) {
        const float state[] = {soldier->body.position.x, soldier->body.position.y, soldier->body.position.z,
                               soldier->health};
        mix(state, sizeof state);
        mix(&soldier->team, sizeof soldier->team);
    }
    return static_cast<double>(hash % 1000000u);
}
