/*
 * Gives a grenade type a model, a collision handle and a body to tumble with. The constructor and
 * CopyFrom both build the model through LoadTypeModel, which drops the old one first. Afterwards
 * the body leads: Update moves the model root to it and then refreshes the collision sphere.
 */
#include "world/GrenadePickup.h"

#include "core/FileUtil.h"
#include "model/Bone.h"
#include "world/GrenadeType.h"
#include "world/Placement.h"

#include <vector>

GrenadePickup::GrenadePickup(World* owner, int grenadeType, bool show) : type(grenadeType) {
    LoadTypeModel();
    body.mass = 10.0f;
    body.restitution = 0.2f;
    // Needs the mass and the attached collision hull, so it runs after both are set; a null root
    // leaves the tensor at zero.
    RigidBody::ComputeInertia(body, collision.root);
    SetShown(show);
    world = owner;
}

GrenadePickup::GrenadePickup(const GrenadePickup& other) : WorldObject(other) { CopyFrom(other); }

GrenadePickup::~GrenadePickup() {
    collision.Detach();
    model.Release();
}

void GrenadePickup::LoadTypeModel() {
    collision.Detach();
    model.Release();
    const GrenadeType* row = GetGrenadeType(type);
    if (!row || !model.Load(row->model, true, false, true)) {
        return;
    }
    collision.Attach(model, GetFileName(row->model));
}

void GrenadePickup::CopyFrom(const GrenadePickup& other) {
    type = other.type;
    shown = other.shown;
    body = other.body;
    // The copied body already holds its inertia, and ComputeInertia adds onto the tensor, so it is
    // not run again here.
    LoadTypeModel();
    world = other.world;
}

Matrix4 GrenadePickup::GetMatrix() { return RootWorldMatrix(model, body.position); }

void GrenadePickup::SetMatrix(const Matrix4& matrix) { SetRootTransform(model, matrix); }

void GrenadePickup::SetShown(bool flag) {
    shown = flag ? 1 : 0;
    body.resting = 0;
    Bone* root = model.Root();
    if (!root) {
        return;
    }
    std::vector<Bone*> below;
    root->CollectDescendants(below);
    for (Bone* bone : below) {
        bone->hidden = flag ? 0 : 1;
    }
}

void GrenadePickup::Update(float /*dt*/) {
    if (Bone* root = model.Root()) {
        root->SetPosition(body.position, false);
        collision.UpdateSphere();
    }
}
