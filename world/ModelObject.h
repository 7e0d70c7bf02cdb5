#pragma once

#include "model/Model.h"
#include "physics/collision/ModelCollision.h"
#include "world/WorldObject.h"

// The simplest placed object: it owns a matrix, a model and a collision handle. Its position and
// velocity are always zero and its setters do nothing; the physics and the ray queries walk the
// world's list of them.
class ModelObject : public WorldObject {
public:
    ModelObject() = default;
    // Releases the collision handle, then the model.
    ~ModelObject() override;

    Vec3 GetPosition() override { return {0.0f, 0.0f, 0.0f}; }
    void SetPosition(Vec3 /*position*/) override {}
    Matrix4 GetMatrix() override { return matrix; }
    void SetMatrix(const Matrix4& /*matrix*/) override {}

    Matrix4 matrix = Matrix4::Identity();
    Model model;
    ModelCollision collision;
};
