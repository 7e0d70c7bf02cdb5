#pragma once

#include "physics/collision/ModelCollision.h"
#include "world/WorldObject.h"

class World;

// Placeholder vehicle, filled in when the units are built: where it stands and its per-frame
// drive, which does nothing yet.
class Vehicle : public WorldObject {
public:
    Vehicle(World* world, int vehicleType);

    Vec3 GetPosition() override { return matrix.Translation(); }
    void SetPosition(Vec3 position) override;
    Matrix4 GetMatrix() override { return matrix; }
    void SetMatrix(const Matrix4& m) override { matrix = m; }
    virtual void Simulate(float dt);

    World* world;
    int vehicleType;
    ModelCollision collision;  // what the world queries hit

private:
    Matrix4 matrix = Matrix4::Identity();
};
