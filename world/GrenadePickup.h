#pragma once

#include "model/Model.h"
#include "physics/collision/ModelCollision.h"
#include "world/RigidBody.h"
#include "world/WorldObject.h"

class World;

// A grenade lying in the world or carried: a model of its grenade type, a collision handle and a
// body to tumble with. Its position and velocity are its body's. A pickup whose type or model is
// missing has no root bone: it lies inert and draws nothing.
class GrenadePickup : public WorldObject {
public:
    GrenadePickup(World* world, int type, bool shown);
    GrenadePickup(const GrenadePickup& other);
    GrenadePickup& operator=(const GrenadePickup&) = delete;
    ~GrenadePickup() override;

    Vec3 GetPosition() override { return body.position; }
    void SetPosition(Vec3 position) override { body.position = position; }
    Matrix4 GetMatrix() override;
    void SetMatrix(const Matrix4& matrix) override;
    Vec3 GetVelocity() override { return body.velocity; }
    void SetVelocity(Vec3 velocity) override { body.velocity = velocity; }

    // Takes the other's type, shown state, body and world, and loads the type's model again.
    void CopyFrom(const GrenadePickup& other);
    // Item ids 0 to 6 are the weapon kinds; grenade types follow.
    int ItemId() const { return type + 7; }
    // Hides or shows every bone below the root (the root keeps its own flag) and wakes the body, so
    // that a dropped grenade starts to fall.
    void SetShown(bool flag);
    void Show() { SetShown(true); }
    // The model root follows the body.
    void Update(float dt);

    Model model;
    ModelCollision collision;
    World* world = nullptr;
    int type = 0;
    int shown = 0;
    RigidBody body;

private:
    void LoadTypeModel();
};
