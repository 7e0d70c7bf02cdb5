#pragma once

#include <cmath>

// A point or direction of the Z-up world: x and y span the ground, z points up.
// Plain value type of three floats, passed by value; nothing checks for zero lengths.
struct Vec3 {
    float x, y, z;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Component 0, 1 or 2: x, y or z.
    float& Component(int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    float Component(int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    // Scales in place by 1/|v|; a zero vector becomes non-finite.
    void Normalize();
    // The unit-length copy; a zero vector gives non-finite components.
    Vec3 Normalized() const;

    static Vec3 Add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    static Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    static Vec3 Scale(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    static Vec3 Negate(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    // a (1 - t) + b t, component by component.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);
    static float Distance(Vec3 a, Vec3 b) { return Sub(a, b).Length(); }
    static float DistanceSquared(Vec3 a, Vec3 b) {
        const Vec3 d = Sub(a, b);
        return Dot(d, d);
    }
    // True when no component differs by more than eps (a difference of exactly eps passes).
    static bool NearlyEqual(Vec3 a, Vec3 b, float eps);
    // Angle in [0, pi]; 0 when either vector is exactly zero.
    static float AngleBetween(Vec3 a, Vec3 b);
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return Vec3::Add(a, b); }
inline Vec3 operator-(Vec3 a, Vec3 b) { return Vec3::Sub(a, b); }
inline Vec3 operator-(Vec3 a) { return Vec3::Negate(a); }
inline Vec3 operator*(Vec3 a, float s) { return Vec3::Scale(a, s); }
inline Vec3 operator*(float s, Vec3 a) { return Vec3::Scale(a, s); }
inline Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }
inline Vec3& operator-=(Vec3& a, Vec3 b) { return a = a - b; }

// The z of the cross product of the x, y parts: positive when b points to the left of a.
inline float Cross2D(Vec3 a, Vec3 b) { return a.x * b.y - a.y * b.x; }

// Orders points by their distance from a reference point, nearest first (strictly closer).
struct CloserToPoint {
    Vec3 reference;
    bool operator()(Vec3 p, Vec3 q) const {
        return Vec3::DistanceSquared(p, reference) < Vec3::DistanceSquared(q, reference);
    }
};
