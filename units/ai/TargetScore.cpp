/*
 * Rates enemies for one bot and picks the highest rated. Unseen and too distant enemies drop out
 * before scoring; the rest get a sum of lost health and both weapons' worth at their shared range
 * band, then multipliers.
 */
#include "units/ai/TargetScore.h"

#include "units/ai/BotTables.h"

namespace {

// An unarmed chooser fights a little; an unarmed enemy is an easy kill.
constexpr int UnarmedChooserScore = 5;
constexpr int UnarmedEnemyScore = 10;

}  // namespace

// At 60 health the base is 10 - 6 = 4 before the weapon scores are added. Multipliers stack: a
// current target that fights an alerted chooser facing it gets 1.15 * 2 * 2 = 4.6.
float TargetScore(const TargetChooser& chooser, const TargetCandidate& enemy) {
    const int band = RangeBand(enemy.distanceSq);
    const int own = chooser.weaponKind == NoWeapon ? UnarmedChooserScore : RangeScore(chooser.weaponKind, band);
    const int theirs = enemy.weaponKind == NoWeapon ? UnarmedEnemyScore : RangeScore(enemy.weaponKind, band);
    float score = 10.0f - 0.1f * enemy.health + static_cast<float>(own + theirs);
    if (enemy.isCurrentTarget) {
        score *= 1.15f;
    }
    if (enemy.targetsChooser) {
        score *= 2.0f;
        if (chooser.alerted && enemy.facingDot > 0.75f) {
            score *= 2.0f;
        }
    }
    if (enemy.regrouping) {
        score *= 0.25f;
    }
    return score;
}

int ChooseBestTarget(const TargetChooser& chooser, const TargetCandidate* enemies, std::size_t count) {
    int best = -1;
    float bestScore = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const TargetCandidate& enemy = enemies[i];
        if (!enemy.seen || enemy.distanceSq > chooser.sightRangeSq) {
            continue;
        }
        const float score = TargetScore(chooser, enemy);
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}
