#include "scene/ParticleIntegrate.h"

#include "core/ClampToInt.h"
#include "scene/Particle.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float DragFactor = 0.09f;
// The largest share of the velocity that one step's drag may take away; beyond it the step is
// split. Normal frame times stay well below it.
constexpr float MaxDragShare = 0.5f;
constexpr int MaxSubSteps = 64;

void Step(float dt, Particle& particle, float gravityScale, float dragScale) {
    if (dragScale != 0.0f) {
        const float k = particle.velocity.Length() * DragFactor * dragScale;
        particle.velocity -= particle.velocity * (k * dt);
    }
    if (gravityScale != 0.0f) particle.velocity.z -= ParticleGravity * dt * gravityScale;
    particle.position += particle.velocity * dt;
}

}  // namespace

void ParticleIntegrate(float dt, Particle& particle, float gravityScale, float dragScale) {
    const float share = std::fabs(particle.velocity.Length() * DragFactor * dragScale * dt);
    int steps = 1;
    if (share > MaxDragShare)
        steps = std::min(MaxSubSteps, ClampToInt(std::ceil(share / MaxDragShare), "a particle's drag"));
    const float stepDt = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) Step(stepDt, particle, gravityScale, dragScale);
}
