#include "scene/ParticleManager.h"

void ParticleManager::Update(float /*dt*/) {}

void ParticleManager::AddSmoke(Vec3 position, Vec3 velocity, Vec3 colour, float size) {
    smoke.push_back({position, velocity, colour, size});
}
