#pragma once

#include "physics/collision/ModelCollision.h"
#include "world/WorldObject.h"

#include <vector>

class GrenadePickup;
class Weapon;
class World;
struct ScrapPiece;

// Placeholder soldier, filled in when the units are built: what the world reads and writes (health,
// team, type, the AI and frozen flags, where it stands) and the items it carries, which Die hands
// back to the world.
class Soldier : public WorldObject {
public:
    static constexpr float PlaceholderHealth = 100.0f;

    Soldier(World* world, int soldierType);

    Vec3 GetPosition() override { return matrix.Translation(); }
    void SetPosition(Vec3 position) override;
    Matrix4 GetMatrix() override { return matrix; }
    void SetMatrix(const Matrix4& m) override { matrix = m; }
    Vec3 GetVelocity() override { return velocity; }
    void SetVelocity(Vec3 v) override { velocity = v; }

    // (Re)initialises the soldier for the type and team: full health, startCount grenades of grenade
    // type 0 (none while the grenade table is empty).
    void Setup(int type, int teamIndex, int, int);
    void Think(float dt);
    void Animate(float dt);
    void SetAiEnabled(bool flag) { aiEnabled = flag ? 1 : 0; }
    // Drops every carried weapon and grenade into the world and puts carried scrap back.
    void Die();

    World* world;
    int soldierType;
    int team = 0;
    float health = 0.0f;
    unsigned char aiEnabled = 1;
    unsigned char frozen = 0;
    int grenades = 0;
    std::vector<Weapon*> carriedWeapons;
    std::vector<GrenadePickup*> carriedGrenades;
    std::vector<ScrapPiece*> carriedScrap;
    ModelCollision collision;  // what the world queries hit

private:
    Matrix4 matrix = Matrix4::Identity();
    Vec3 velocity = {0.0f, 0.0f, 0.0f};
};
