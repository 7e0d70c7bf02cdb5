/*
 * Supplies the style of a flame stream and passes each shot's velocity to the base class, which
 * makes the particle.
 */
#include "scene/FlameStreamEffect.h"

namespace {

const TrailStyle FlameStreamStyle = {
    EffectKind::FlameStream,  80, 1.5f, 1.0f, 0.0f, 1.5f, 0.05f, 1.0f, 1.0f, 3.0f, 0.0f, 1.0f, {1.0f, 0.5f, 0.5f, 1.0f},
    {1.0f, 0.5f, 0.15f, 0.0f}};

}  // namespace

FlameStreamEffect::FlameStreamEffect() : TrailEffect(FlameStreamStyle) {}

void FlameStreamEffect::Emit(Vec3 shotVelocity) { EmitParticle(shotVelocity); }
