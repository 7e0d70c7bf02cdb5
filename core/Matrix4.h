#pragma once

#include "core/Vec3.h"
#include "core/Vec4.h"

struct Matrix3;

// A 4x4 transform: sixteen floats, row-major, applied to column vectors (M v), translation in
// elements 3, 7 and 11, last row 0, 0, 0, 1 for affine transforms. A product a b applies b first.
// Operations that write through a temporary accept an output that is also an input.
struct Matrix4 {
    float m[16];

    Vec3 Translation() const { return {m[3], m[7], m[11]}; }

    static Matrix4 Identity();
    static Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
    static Matrix4 Transpose(const Matrix4& a);
    static Vec4 Transform(const Matrix4& a, Vec4 v) {
        const float* e = a.m;
        return {e[0] * v.x + e[1] * v.y + e[2] * v.z + e[3] * v.w, e[4] * v.x + e[5] * v.y + e[6] * v.z + e[7] * v.w,
                e[8] * v.x + e[9] * v.y + e[10] * v.z + e[11] * v.w,
                e[12] * v.x + e[13] * v.y + e[14] * v.z + e[15] * v.w};
    }
    // The upper three rows applied to (p, 1): rotation part times p plus the translation.
    static Vec3 TransformPoint(const Matrix4& a, Vec3 p) {
        const float* e = a.m;
        return {e[0] * p.x + e[1] * p.y + e[2] * p.z + e[3], e[4] * p.x + e[5] * p.y + e[6] * p.z + e[7],
                e[8] * p.x + e[9] * p.y + e[10] * p.z + e[11]};
    }
    // The 3x3 in the upper left, zero translation, last row 0, 0, 0, 1.
    static Matrix4 FromMatrix3(const Matrix3& a);
    // The rotation in the upper left and the translation in 3, 7, 11.
    static Matrix4 FromRotationAndTranslation(const Matrix3& rotation, Vec3 translation);
    // Gauss-Jordan without row swaps (rows are added); a singular input gives non-finite elements.
    static Matrix4 Inverse(const Matrix4& a);
    static float Determinant(const Matrix4& a);
    // View matrix with rows side, up and forward; with both flags false and z up, side points to
    // the viewer's left.
    static Matrix4 LookAt(Vec3 eye, Vec3 target, Vec3 up, bool flipUp, bool flipSide);
    // The rotation that turns the unit direction current one step (at most rate * dt in heading and
    // in pitch) toward the unit direction target.
    static Matrix4 TurnToward(float rate, Vec3 current, Vec3 target, float dt);
    // The rotation that takes +X onto the unit direction: a yaw about z, then a pitch.
    static Matrix4 FromDirection(Vec3 direction);
    // A left-handed perspective projection in the device's own layout, not the convention above:
    // the perspective term 1 in element 11 and the depth offset in element 14. Vertical field of
    // view fovY, aspect height / width; depth 0 at nearZ and 1 at farZ; w is the view-space z.
    static Matrix4 Perspective(float fovY, float aspect, float nearZ, float farZ);
};
