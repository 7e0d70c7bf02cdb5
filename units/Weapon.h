#pragma once

#include "physics/collision/ModelCollision.h"
#include "world/RigidBody.h"
#include "world/WorldObject.h"

class World;

// Placeholder weapon, filled in when the units are built: the kind, the owner team of a flag, and
// the body it lies in the world with. Kind 6 is the flag.
class Weapon : public WorldObject {
public:
    static constexpr int FlagKind = 6;

    Weapon(World* world, int kind, int value);

    Vec3 GetPosition() override { return body.position; }
    void SetPosition(Vec3 position) override { body.position = position; }
    Matrix4 GetMatrix() override { return matrix; }
    void SetMatrix(const Matrix4& m) override;
    Vec3 GetVelocity() override { return body.velocity; }
    void SetVelocity(Vec3 velocity) override { body.velocity = velocity; }

    // Lying in the world (true) or carried.
    void SetDropped(bool flag) { dropped = flag; }
    void Update(float dt);

    World* world;
    int kind;
    int team = 0;
    bool dropped = false;
    RigidBody body;
    ModelCollision collision;  // what the world queries hit

private:
    Matrix4 matrix = Matrix4::Identity();
};
