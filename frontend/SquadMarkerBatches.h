#pragma once

#include "core/Vec3.h"
#include "render/PackedColor.h"

#include <array>
#include <vector>

// A vertex of a squad marker quad.
struct MarkerVertex {
    Vec3 position;
    float u, v;
    PackedColor colour;
};

// The camera-facing markers over the player's team-mates, one batch per marker picture. A batch
// holds at most one buffer's worth of vertices; markers past it wait for the next pass.
class SquadMarkerBatches {
public:
    static constexpr int BatchCount = 4;
    static constexpr int BufferVertices = 750;
    static constexpr float Height = 2.5f;
    static constexpr float HalfSize = 0.2f;

    struct Marker {
        Vec3 position;  // the soldier's feet
        int soldierType;
    };

    static int BatchOfSoldierType(int soldierType);
    // Fills the batches from markers[next] on and returns the index of the first marker left for
    // the next pass (markers.size() when all were taken).
    std::size_t Fill(const std::vector<Marker>& markers, std::size_t next, Vec3 viewRight, Vec3 viewUp);
    void Clear();

    std::array<std::vector<MarkerVertex>, BatchCount> batches;
};
