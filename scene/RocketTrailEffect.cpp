/*
 * Supplies the fixed set of trail numbers with which the shared TrailEffect base runs for rockets.
 */
#include "scene/RocketTrailEffect.h"

namespace {

const TrailStyle RocketTrailStyle = {
    EffectKind::RocketTrail, 40, 1.5f, 1.5f, 0.05f, 1.5f, 0.1f, 1.0f, 0.5f, 0.5f, -0.1f, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 0.0f}};

}  // namespace

RocketTrailEffect::RocketTrailEffect() : TrailEffect(RocketTrailStyle) {}
