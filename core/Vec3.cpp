/*
 * The vector operations that are not inline in the header.
 */
#include "core/Vec3.h"

#include <algorithm>

void Vec3::Normalize() { *this = Normalized(); }

Vec3 Vec3::Normalized() const { return Scale(*this, 1.0f / Length()); }

Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
    const float s = 1.0f - t;
    return {a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t};
}

bool Vec3::NearlyEqual(Vec3 a, Vec3 b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

float Vec3::AngleBetween(Vec3 a, Vec3 b) {
    const float la = a.Length();
    const float lb = b.Length();
    if (la == 0.0f || lb == 0.0f) {
        return 0.0f;
    }
    // Rounding can push the quotient of parallel vectors slightly past 1, where acos would give
    // NaN.
    return std::acos(std::clamp(Dot(a, b) / (la * lb), -1.0f, 1.0f));
}
