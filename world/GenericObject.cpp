/*
 * Keeps a level's placed model in step with its rigid body. LoadModel fills the model and attaches
 * the collision handle, the physics step moves the body, and Update then writes the body's
 * position into the model root before refreshing the collision sphere. A position given to
 * SetPosition therefore reaches a loaded model only at the next Update.
 */
#include "world/GenericObject.h"

#include "core/FileUtil.h"
#include "model/Bone.h"
#include "world/Placement.h"

GenericObject::GenericObject(World* owner) : world(owner) {
    body.mass = 10.0f;
    body.restitution = 0.2f;
}

GenericObject::~GenericObject() {
    collision.Detach();
    model.Release();
}

Matrix4 GenericObject::GetMatrix() { return RootWorldMatrix(model, body.position); }

void GenericObject::SetMatrix(const Matrix4& matrix) { SetRootTransform(model, matrix); }

void GenericObject::LoadModel(const std::string& path, float startHealth) {
    modelPath = path;
    model.Load(path, true, false, true);
    health = startHealth;
    const std::string fileName = GetFileName(path);
    collision.Attach(model, fileName);
    if (fileName == "mountain.mbm") {
        isMountain = 1;
    }
}

void GenericObject::Update(float /*dt*/) {
    Bone* root = model.Root();
    if (!root) {
        return;
    }
    SetMatrix(PlacedMatrix(root->localRotation, body.position));
    collision.UpdateSphere();
}

void GenericObject::TakeDamage(int damage) {
    // A table may hold a negative damage: like a soldier, an object is not healed by it.
    if (damage <= 0) {
        return;
    }
    health -= static_cast<float>(damage);
    // A health of 30 hit for 50 comes to -20 and is raised to 0.
    if (health < 0.0f) {
        health = 0.0f;
    }
}
