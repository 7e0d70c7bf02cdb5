/*
 * Builds a quad of two triangles for each marker, spanned by the view's right and up vectors, and
 * sorts the quads into batches by soldier type. Fill only appends, so a caller drawing in passes
 * must Clear between them and hand back the returned index.
 */
#include "frontend/SquadMarkerBatches.h"

int SquadMarkerBatches::BatchOfSoldierType(int soldierType) {
    switch (soldierType) {
    case 0: return 3;
    case 1: return 2;
    case 4: return 1;
    default: return 0;
    }
}

void SquadMarkerBatches::Clear() {
    for (auto& batch : batches) {
        batch.clear();
    }
}

std::size_t SquadMarkerBatches::Fill(const std::vector<Marker>& markers, std::size_t next, Vec3 viewRight,
                                     Vec3 viewUp) {
    const Vec3 r = viewRight * HalfSize;
    const Vec3 u = viewUp * HalfSize;
    const PackedColor white = 0xFFFFFFFFu;
    for (; next < markers.size(); ++next) {
        std::vector<MarkerVertex>& batch = batches[BatchOfSoldierType(markers[next].soldierType)];
        // One full batch ends the pass even if others have room, so a single index is enough to
        // resume. 750 vertices hold 125 markers.
        if (batch.size() + 6 > BufferVertices) {
            break;
        }
        const Vec3 c = markers[next].position + Vec3{0.0f, 0.0f, Height};
        batch.push_back({c - r + u, 0.0f, 0.0f, white});
        batch.push_back({c + r + u, 1.0f, 0.0f, white});
        batch.push_back({c + r - u, 1.0f, 1.0f, white});
        batch.push_back({c - r + u, 0.0f, 0.0f, white});
        batch.push_back({c + r - u, 1.0f, 1.0f, white});
        batch.push_back({c - r - u, 0.0f, 1.0f, white});
    }
    return next;
}
