/*
 * Supplies the vector and rotation arithmetic used to place bones and orient model parts. V3
 * values are combined by free functions, and M3 builds rotations from an axis and angle, from a
 * direction or from three columns, then applies or chains them. M3 does not check that its
 * contents are a rotation, yet using Transposed as an inverse relies on it.
 */
#pragma once

#include <cmath>

namespace content {

// Model-space conventions of the game: Z up, +X forward, +Y to the left.
struct V3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator-(V3 a) { return {-a.x, -a.y, -a.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(V3 a) { return std::sqrt(Dot(a, a)); }
inline V3 Normalized(V3 a) {
    const float length = Length(a);
    // A vector too short to have a direction becomes +Z, which avoids dividing by zero.
    return length > 1e-12f ? a * (1.0f / length) : V3{0.0f, 0.0f, 1.0f};
}

// A rotation, row-major, acting on column vectors: m[row][column].
struct M3 {
    // The default is the identity, so M3{} means no turn.
    float m[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    // The columns are the images of the axes: Apply on (1, 0, 0) returns c0. They must be
    // perpendicular unit vectors in right-handed order for the result to be a rotation.
    static M3 FromColumns(V3 c0, V3 c1, V3 c2) {
        M3 r;
        const V3 c[3] = {c0, c1, c2};
        for (int j = 0; j < 3; ++j) {
            r.m[0][j] = c[j].x;
            r.m[1][j] = c[j].y;
            r.m[2][j] = c[j].z;
        }
        return r;
    }

    // Right-handed rotation by `angle` radians about the unit `axis`.
    static M3 AxisAngle(V3 axis, float angle) {
        axis = Normalized(axis);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // A quarter turn about Y has c = 0 and s = 1, so m[0][2] is 1 and m[2][0] is -1: a limb
        // hanging along -Z swings to -X, which is backward.
        const float t = 1.0f - c;
        M3 r;
        r.m[0][0] = t * axis.x * axis.x + c;
        r.m[0][1] = t * axis.x * axis.y - s * axis.z;
        r.m[0][2] = t * axis.x * axis.z + s * axis.y;
        r.m[1][0] = t * axis.x * axis.y + s * axis.z;
        r.m[1][1] = t * axis.y * axis.y + c;
        r.m[1][2] = t * axis.y * axis.z - s * axis.x;
        r.m[2][0] = t * axis.x * axis.z - s * axis.y;
        r.m[2][1] = t * axis.y * axis.z + s * axis.x;
        r.m[2][2] = t * axis.z * axis.z + c;
        return r;
    }

    // A rotation whose local Z points along `direction` (any perpendicular axes for X and Y).
    static M3 AlongZ(V3 direction) {
        const V3 z = Normalized(direction);
        // The helper must not be nearly parallel to z, or the cross product would shrink towards
        // zero. Straight up therefore uses the X axis, giving local X along -Y and local Y along
        // +X, not the identity.
        const V3 helper = std::fabs(z.z) < 0.9f ? V3{0.0f, 0.0f, 1.0f} : V3{1.0f, 0.0f, 0.0f};
        const V3 x = Normalized(Cross(helper, z));
        return FromColumns(x, Cross(z, x), z);
    }

    V3 Column(int j) const { return {m[0][j], m[1][j], m[2][j]}; }
    V3 Apply(V3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    // For a rotation the transpose is the inverse, which ClipText uses to go from model axes into
    // a parent's frame.
    M3 Transposed() const {
        M3 r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                r.m[i][j] = m[j][i];
            }
        }
        return r;
    }
};

// The right operand acts first: (a * b).Apply(v) equals a.Apply(b.Apply(v)), apart from rounding.
inline M3 operator*(const M3& a, const M3& b) {
    M3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        }
    }
    return r;
}

}  // namespace content
