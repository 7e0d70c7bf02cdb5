/*
 * Picks the closest acceptable scrap piece in one pass, with the best squared distance so far as
 * the limit for the next.
 */
#include "units/ai/ScrapSeek.h"

namespace {

constexpr float SettledTimer = 0.1f;
constexpr float SeekRangeSq = 2500.0f;

}  // namespace

int NearestScrap(Vec3 position, const ScrapSighting* pieces, std::size_t count,
                 const std::function<bool(std::size_t)>& worthWalking) {
    int nearest = -1;
    float nearestSq = SeekRangeSq;
    for (std::size_t i = 0; i < count; ++i) {
        const ScrapSighting& piece = pieces[i];
        if (piece.timer > SettledTimer) {
            continue;
        }
        const float distanceSq = Vec3::DistanceSquared(piece.position, position);
        // Strictly nearer: of two equally distant pieces the earlier stays, and one at exactly 50
        // is out.
        if (distanceSq < nearestSq && worthWalking(i)) {
            nearestSq = distanceSq;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}
