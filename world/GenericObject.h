#pragma once

#include "model/Model.h"
#include "physics/collision/ModelCollision.h"
#include "world/RigidBody.h"
#include "world/WorldObject.h"

#include <string>

class World;

// How a level's generic object moves: static, or simulated and damageable.
enum GenericPhysicsKind { GenericStatic = 0, GenericSimulated = 1, GenericSimulatedHeavy = 2 };

// A model placed by a level's "Generic" section (rocks, walls, crates, control point bases). Its
// position and velocity are its body's; its matrix is its model root's. An object whose model did
// not load has no root: it keeps its body and draws, collides and turns with nothing.
class GenericObject : public WorldObject {
public:
    explicit GenericObject(World* world);
    ~GenericObject() override;
    GenericObject(const GenericObject&) = delete;
    GenericObject& operator=(const GenericObject&) = delete;

    Vec3 GetPosition() override { return body.position; }
    void SetPosition(Vec3 position) override { body.position = position; }
    Matrix4 GetMatrix() override;
    void SetMatrix(const Matrix4& matrix) override;
    Vec3 GetVelocity() override { return body.velocity; }
    void SetVelocity(Vec3 velocity) override { body.velocity = velocity; }

    void LoadModel(const std::string& path, float startHealth);
    // The model follows the body: root rotation kept, body position as translation.
    void Update(float dt);
    Model* GetModel() { return &model; }
    bool HasModel() const { return model.Root() != nullptr; }
    bool IsDynamic() const { return physicsKind == GenericSimulated || physicsKind == GenericSimulatedHeavy; }
    bool IsAlive() const { return health > 0.0f; }
    // Damage at or below 0 is ignored; health never goes below 0.
    void TakeDamage(int damage);

    RigidBody body;
    Model model;
    ModelCollision collision;
    float health = 1000.0f;
    int ownerTeam = 0;
    int physicsKind = GenericStatic;
    World* world;
    unsigned char isMountain = 0;  // the model file is named exactly "mountain.mbm"
    // The path it was asked to load, kept when the model is missing so that a saved level keeps it.
    std::string modelPath;
};
