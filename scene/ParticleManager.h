#pragma once

#include "core/Vec3.h"

#include <vector>

class World;

// A rising smoke puff.
struct SmokePuff {
    Vec3 position;
    Vec3 velocity;
    Vec3 colour;
    float size;
};

// Placeholder of the world's particle member, filled in when the effects are built: it keeps the
// smoke puffs it is given and draws nothing yet.
class ParticleManager {
public:
    void Update(float dt);
    void AddSmoke(Vec3 position, Vec3 velocity, Vec3 colour, float size);

    World* world = nullptr;
    std::vector<SmokePuff> smoke;
};
