#pragma once

#include "core/Vec3.h"

struct Matrix3;
struct Matrix4;

// A rotation stored w first, then x, y, z. Nothing here renormalises implicitly.
struct Quaternion {
    float w, x, y, z;

    static Quaternion FromAngleAxis(float angle, Vec3 axis);
    static Quaternion Normalized(Quaternion q);
    // The conjugate divided by the squared norm.
    static Quaternion Inverse(Quaternion q);
    // Hamilton product a b.
    static Quaternion Multiply(Quaternion a, Quaternion b);
    static float Dot(Quaternion a, Quaternion b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }
    // (cos|v|, sin|v| v/|v|); (1, 0, 0, 0) for the zero vector.
    static Quaternion Exp(Vec3 v);
    // acos(w) times the unit vector part; zero when the vector part is shorter than 1e-5.
    static Vec3 Log(Quaternion q);
    // 2 (p.q) q - p: a control point of the rotation key splines.
    static Quaternion Double(Quaternion p, Quaternion q);
    // Interpolates from p (t = 0) to q (t = 1) along the arc q p^-1 describes. There is no
    // shortest-arc test: keys whose product has a negative w travel the long way.
    static Quaternion Slerp(Quaternion p, Quaternion q, float t);
    // Slerp in two steps, for an arc travelled many times: the arc from p to q (the log of q p^-1),
    // then the rotation a share t along it from p. AlongArc(p, Arc(p, q), t) is Slerp(p, q, t).
    static Vec3 Arc(Quaternion p, Quaternion q);
    static Quaternion AlongArc(Quaternion p, Vec3 arc, float t);
    // Slerp after negating p when p.q < 0: always the shorter arc.
    static Quaternion SlerpShortest(Quaternion p, Quaternion q, float t);
    static Quaternion FromMatrix3(const Matrix3& m);
    // As FromMatrix3 on the upper-left 3x3, but equal diagonal elements fall through to the later
    // branch (strict comparisons).
    static Quaternion FromMatrix4(const Matrix4& m);
};
