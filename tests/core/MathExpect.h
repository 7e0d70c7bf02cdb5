/*
 * Gives the tests approximate comparison of vectors, quaternions and matrices, with the differing
 * values printed on failure. The Near overloads return an AssertionResult for use inside
 * EXPECT_TRUE; those for matrices pass their element arrays to NearElements. The stream operators
 * supply the text for vectors and quaternions, the latter with w first.
 */
#pragma once

#include "core/Matrix3.h"
#include "core/Matrix4.h"
#include "core/Quaternion.h"
#include "core/Vec3.h"

#include <gtest/gtest.h>

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}

inline ::testing::AssertionResult Near(Vec3 a, Vec3 b, float eps = 1e-5f) {
    if (Vec3::NearlyEqual(a, b, eps)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a << " vs " << b;
}

inline ::testing::AssertionResult Near(Quaternion a, Quaternion b, float eps = 1e-5f) {
    /* The tolerance is inclusive and applies to each component. q and -q describe the same
       rotation but do not compare as near. */
    if (std::fabs(a.w - b.w) <= eps && std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps &&
        std::fabs(a.z - b.z) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a << " vs " << b;
}

template <int N>
::testing::AssertionResult NearElements(const float* a, const float* b, float eps) {
    for (int i = 0; i < N; ++i) {
        /* Written as a negated <= so that a NaN element fails; a plain > would let it pass. */
        if (!(std::fabs(a[i] - b[i]) <= eps)) {
            return ::testing::AssertionFailure() << "element " << i << ": " << a[i] << " vs " << b[i];
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(const Matrix3& a, const Matrix3& b, float eps = 1e-5f) {
    return NearElements<9>(a.m, b.m, eps);
}

inline ::testing::AssertionResult Near(const Matrix4& a, const Matrix4& b, float eps = 1e-5f) {
    return NearElements<16>(a.m, b.m, eps);
}
