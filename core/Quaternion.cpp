/*
 * Quaternion algebra for rotations: conversion from angles and matrices, products, and
 * interpolation. Slerp is made of Arc, which takes the logarithm of the rotation leading from p to
 * q, and AlongArc, which scales that logarithm, turns it back into a rotation and applies it to p.
 * SlerpShortest first chooses the sign of p. The interpolation expects unit quaternions, since Exp
 * and Log treat w as a cosine.
 */
#include "core/Quaternion.h"

#include "core/Matrix3.h"
#include "core/Matrix4.h"

#include <algorithm>
#include <cmath>

namespace {

Quaternion Scaled(Quaternion q, float s) { return {q.w * s, q.x * s, q.y * s, q.z * s}; }

// m holds the nine elements of a 3x3 rotation, row-major. With strict set, ties between diagonal
// elements fall through to the later branch.
Quaternion FromRotationElements(const float* m, bool strict) {
    // For a rotation matrix this sum equals 4 w * w. Near a half turn w approaches 0 and the
    // divisions below would fail, so the largest diagonal element then selects which component to
    // solve for first.
    const float trace = m[0] + m[4] + m[8] + 1.0f;
    if (trace > 1e-5f) {
        const float w = std::sqrt(trace) / 2.0f;
        const float f = 4.0f * w;
        return {w, (m[7] - m[5]) / f, (m[2] - m[6]) / f, (m[3] - m[1]) / f};
    }
    const bool yLargest = strict ? (m[4] > m[8] && m[4] > m[0]) : (m[4] >= m[8] && m[4] >= m[0]);
    if (yLargest) {
        // The root equals 2|y|, so s is 4|y|: a half turn about y has the diagonal -1, 1, -1,
        // which gives s = 4 and y = 1.
        const float s = 2.0f * std::sqrt(1.0f + m[4] - m[0] - m[8]);
        return {(m[2] - m[6]) / s, (m[3] + m[1]) / s, s / 4.0f, (m[7] + m[5]) / s};
    }
    const bool zLargest = strict ? (m[0] < m[8] && m[4] < m[8]) : (m[0] <= m[8] && m[4] <= m[8]);
    if (zLargest) {
        const float s = 2.0f * std::sqrt(1.0f + m[8] - m[0] - m[4]);
        return {(m[3] - m[1]) / s, (m[6] + m[2]) / s, (m[7] + m[5]) / s, s / 4.0f};
    }
    // Here x is solved first. With strict set, a diagonal of 0, 0, -1 ends up here, while without
    // it the tie goes to the y branch.
    const float s = 2.0f * std::sqrt(1.0f + m[0] - m[4] - m[8]);
    return {(m[7] - m[5]) / s, s / 4.0f, (m[3] + m[1]) / s, (m[6] + m[2]) / s};
}

}  // namespace

Quaternion Quaternion::FromAngleAxis(float angle, Vec3 axis) {
    // A quaternion holds half the rotation angle, and the axis is normalised so that it need not
    // be unit length.
    const Vec3 v = axis.Normalized() * std::sin(angle / 2.0f);
    return {std::cos(angle / 2.0f), v.x, v.y, v.z};
}

Quaternion Quaternion::Normalized(Quaternion q) { return Scaled(q, 1.0f / std::sqrt(Dot(q, q))); }

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    return {q.w / n, -q.x / n, -q.y / n, -q.z / n};
}

Quaternion Quaternion::Multiply(Quaternion a, Quaternion b) {
    const Vec3 av = {a.x, a.y, a.z};
    const Vec3 bv = {b.x, b.y, b.z};
    // The cross product makes the order matter; swapping a and b reverses its sign.
    const Vec3 v = bv * a.w + av * b.w + Vec3::Cross(av, bv);
    return {a.w * b.w - Vec3::Dot(av, bv), v.x, v.y, v.z};
}

Quaternion Quaternion::Exp(Vec3 v) {
    const float theta = v.Length();
    if (theta == 0.0f) {
        return {1, 0, 0, 0};
    }
    const Vec3 u = v * (std::sin(theta) / theta);
    return {std::cos(theta), u.x, u.y, u.z};
}

Vec3 Quaternion::Log(Quaternion q) {
    const Vec3 v = {q.x, q.y, q.z};
    const float length = v.Length();
    // With almost no vector part the axis is undefined and the division would blow up, so this
    // counts as no rotation, also when w is near -1.
    if (length < 1e-5f) {
        return {0, 0, 0};
    }
    return v * (std::acos(std::clamp(q.w, -1.0f, 1.0f)) / length);
}

Quaternion Quaternion::Double(Quaternion p, Quaternion q) {
    const float d = 2.0f * Dot(p, q);
    // Mirrors p across q on the unit sphere: if p lies at 0 degrees and a unit q at 30 on a great
    // circle, the result lies at 60.
    return {d * q.w - p.w, d * q.x - p.x, d * q.y - p.y, d * q.z - p.z};
}

Vec3 Quaternion::Arc(Quaternion p, Quaternion q) { return Log(Multiply(q, Inverse(p))); }

// Arc has p inverted on the right, so the partial rotation must multiply p from the left; t = 1
// then arrives at q.
Quaternion Quaternion::AlongArc(Quaternion p, Vec3 arc, float t) { return Normalized(Multiply(Exp(arc * t), p)); }

Quaternion Quaternion::Slerp(Quaternion p, Quaternion q, float t) { return AlongArc(p, Arc(p, q), t); }

Quaternion Quaternion::SlerpShortest(Quaternion p, Quaternion q, float t) {
    if (Dot(p, q) < 0.0f) {
        // q and -q are the same rotation, so negating p keeps the start orientation but makes the
        // dot product positive, which selects the shorter arc.
        p = Scaled(p, -1.0f);
    }
    return Slerp(p, q, t);
}

Quaternion Quaternion::FromMatrix3(const Matrix3& m) { return FromRotationElements(m.m, false); }

Quaternion Quaternion::FromMatrix4(const Matrix4& m) {
    // Elements 3, 7 and 11 are skipped because they hold the translation.
    const float e[9] = {m.m[0], m.m[1], m.m[2], m.m[4], m.m[5], m.m[6], m.m[8], m.m[9], m.m[10]};
    return FromRotationElements(e, true);
}
