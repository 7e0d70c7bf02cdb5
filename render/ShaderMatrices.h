#pragma once

#include "core/Matrix4.h"

// The standard matrices of the Direct3D shader programs, from the world W and view V (Matrix4
// convention) and the projection P (device layout), each with whether it is written transposed.
// A shader multiplies the "ModelViewProjectionMatrix" it receives by the position taken as a
// column vector.
struct StandardMatrix {
    const char* name;
    Matrix4 value;
    bool transposed;
};

constexpr int StandardMatrixCount = 7;
extern const char* const StandardMatrixNames[StandardMatrixCount];

// In the order of StandardMatrixNames: ModelViewProjection = transpose(V W) P and ViewProjection
// = transpose(V) P (transposed), ModelView = V W (world first, transposed), Model = W (as is),
// View = V (transposed), Projection = P (transposed), WorldRot = W (as is).
void ComputeStandardMatrices(const Matrix4& world, const Matrix4& view, const float projection[16],
                             StandardMatrix out[StandardMatrixCount]);
