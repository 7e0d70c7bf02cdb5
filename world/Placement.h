#pragma once

#include "core/Matrix3.h"
#include "core/Matrix4.h"
#include "core/Vec3.h"
#include "model/Bone.h"
#include "model/Model.h"

// The world matrix of an object turned by rotation and standing at position.
inline Matrix4 PlacedMatrix(const Matrix3& rotation, Vec3 position) {
    Matrix4 m = Matrix4::FromMatrix3(rotation);
    m.m[3] = position.x;
    m.m[7] = position.y;
    m.m[11] = position.z;
    return m;
}

// The model root's world matrix; a model without a root stands unturned at fallback.
inline Matrix4 RootWorldMatrix(Model& model, Vec3 fallback) {
    Bone* root = model.Root();
    return root ? root->WorldMatrix() : PlacedMatrix(Matrix3::Identity(), fallback);
}

// The model root's local transform (not its rest pose); nothing for a model without a root.
inline void SetRootTransform(Model& model, const Matrix4& matrix) {
    if (Bone* root = model.Root()) {
        root->SetTransform(matrix, false);
    }
}
