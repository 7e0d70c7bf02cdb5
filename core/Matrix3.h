#pragma once

#include "core/Vec3.h"

struct Matrix4;
struct Quaternion;

// A 3x3 linear map (usually a rotation): nine floats, row-major, applied to column vectors (M v).
// Element r*3 + c is row r, column c. Operations that write through a temporary accept an output
// that is also an input.
struct Matrix3 {
    float m[9];

    static Matrix3 Identity();
    static Matrix3 Multiply(const Matrix3& a, const Matrix3& b);  // a b: b applies first
    static Matrix3 Transpose(const Matrix3& a);
    static void TransposeInPlace(Matrix3& a);
    static Matrix3 FromColumns(Vec3 a, Vec3 b, Vec3 c);
    static Vec3 Transform(const Matrix3& a, Vec3 v) {
        return {a.m[0] * v.x + a.m[1] * v.y + a.m[2] * v.z, a.m[3] * v.x + a.m[4] * v.y + a.m[5] * v.z,
                a.m[6] * v.x + a.m[7] * v.y + a.m[8] * v.z};
    }
    static Matrix3 FromMatrix4(const Matrix4& a);  // the upper-left 3x3
    // The rotation of a unit quaternion (the inverse of Quaternion::FromMatrix3).
    static Matrix3 FromQuaternion(Quaternion q);
    // Right-handed rotation by angle about axis/|axis| (Rodrigues).
    static Matrix3 FromAxisAngle(Vec3 axis, float angle);
    // Rows (cos, 0, -sin), (0, 1, 0), (sin, 0, cos): the turn the strafing animation gives the chest.
    static Matrix3 FromRotationY(float angle);
    // Rotation about +z: rows (cos, -sin, 0), (sin, cos, 0), (0, 0, 1).
    static Matrix3 FromRotationZ(float angle);
    // Gauss-Jordan without row swaps (rows are added); a singular input gives non-finite elements.
    static Matrix3 Inverse(const Matrix3& a);
    static float Determinant(const Matrix3& a);
    // Eigenvectors of the symmetric matrix given by a's upper triangle, one per output row, forming
    // a rotation. False when the QL iteration does not converge.
    static bool SymmetricEigenvectors(Matrix3& out, const Matrix3& a);
};
