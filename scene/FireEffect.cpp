/*
 * Moves a bouncing emitter and leaves its flames to the TrailEffect base. Each update shortens the
 * life, moves the emitter under gravity, turns it back where the step crossed the terrain, and
 * then runs the base update, which so starts from the new position.
 */
#include "scene/FireEffect.h"

#include "core/Segment.h"
#include "physics/Reflect.h"
#include "physics/collision/HitRecord.h"
#include "physics/collision/ShapeQueries.h"
#include "scene/ParticleIntegrate.h"
#include "scene/ParticleManager.h"
#include "world/World.h"

#include <algorithm>

namespace {

const TrailStyle FireStyle = {EffectKind::Fire,
                              20,
                              0.6f,
                              3.0f,
                              0.03f,
                              0.6f,
                              0.1f,
                              1.0f,
                              0.5f,
                              0.5f,
                              -0.1f,
                              0.0f,
                              {1.0f, 0.5f, 0.0f, 1.0f},
                              {0.75f, 0.0f, 0.0f, 0.0f}};

constexpr float LaunchSpeed = 10.0f;
constexpr float MinimumStep = 0.00001f;
constexpr float Bounce = 0.5f;

}  // namespace

FireEffect::FireEffect() : TrailEffect(FireStyle) {}

bool FireEffect::Init(const EffectParams& params) {
    if (!TrailEffect::Init(params)) return false;
    // Set after the base Init, so nothing stored there can replace it. The speed is LaunchSpeed
    // only for a direction of unit length.
    velocity = params.direction * LaunchSpeed;
    return true;
}

void FireEffect::Update(float dt) {
    life = std::max(0.0f, life - dt);
    Fly(dt);
    TrailEffect::Update(dt);
}

void FireEffect::Fly(float dt) {
    const Vec3 from = position;
    ParticleIntegrate(dt, *this, 1.0f, 0.0f);
    // A blob that hardly moved gives no usable segment, so the terrain is not queried.
    if (Vec3::Distance(from, position) <= MinimumStep) return;
    const ParticleManager* manager = CurrentParticleManager();
    if (!manager || !manager->world) return;
    RayHit hit;
    if (TerrainSegmentHit(Segment{from, position}, manager->world->terrain, hit)) {
        // Keeps half of the mirrored velocity, so repeated bounces die down.
        velocity = Reflect(velocity, hit.normal) * Bounce;
    }
}
