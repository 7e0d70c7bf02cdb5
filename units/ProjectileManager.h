#pragma once

class World;

// Placeholder of the world's projectile member, filled in when the units are built: no projectile
// flies yet.
class ProjectileManager {
public:
    void Init(World* owner) { world = owner; }
    void Update(float dt);
    void Clear();

    World* world = nullptr;
};
