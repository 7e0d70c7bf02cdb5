#pragma once

class Particle;

// Units per second squared, along -Z.
constexpr float ParticleGravity = 9.8f;

// One step of a particle: drag against the velocity (growing with speed), gravity along -Z
// (negative scales lift), then the position moves with the new velocity. A step long enough for
// the drag to turn the velocity around is split into shorter ones, so long frames stay stable; at
// ordinary frame times it is a single step.
void ParticleIntegrate(float dt, Particle& particle, float gravityScale, float dragScale);
