/*
 * Builds and combines row-major 4x4 transforms, each result filled in a local and returned by
 * value, so the arguments stay unchanged. FromRotationAndTranslation starts from FromMatrix3,
 * which leaves the translation column zero, and then fills that column. Inverse hands its work to
 * the Gauss-Jordan template, while Determinant reduces to 3x3 minors that Matrix3 evaluates.
 */
#include "core/Matrix4.h"

#include "core/GaussJordan.h"
#include "core/Matrix3.h"

#include <cmath>

Matrix4 Matrix4::Identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }

Matrix4 Matrix4::Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r.m[row * 4 + col] = a.m[row * 4] * b.m[col] + a.m[row * 4 + 1] * b.m[4 + col] +
                                 a.m[row * 4 + 2] * b.m[8 + col] + a.m[row * 4 + 3] * b.m[12 + col];
        }
    }
    return r;
}

Matrix4 Matrix4::Transpose(const Matrix4& a) {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r.m[col * 4 + row] = a.m[row * 4 + col];
        }
    }
    return r;
}

Matrix4 Matrix4::FromMatrix3(const Matrix3& a) {
    const float* m = a.m;
    return {{m[0], m[1], m[2], 0, m[3], m[4], m[5], 0, m[6], m[7], m[8], 0, 0, 0, 0, 1}};
}

Matrix4 Matrix4::FromRotationAndTranslation(const Matrix3& rotation, Vec3 translation) {
    Matrix4 m = FromMatrix3(rotation);
    m.m[3] = translation.x;
    m.m[7] = translation.y;
    m.m[11] = translation.z;
    return m;
}

Matrix4 Matrix4::Inverse(const Matrix4& a) {
    Matrix4 r;
    InvertGaussJordan<4>(a.m, r.m);
    return r;
}

float Matrix4::Determinant(const Matrix4& a) {
    float result = 0.0f;
    float sign = 1.0f;
    // Expansion along row 0: leaving out row 0 and column skip gives nine elements, which n packs
    // row by row, and the sign alternates +, -, +, -.
    for (int skip = 0; skip < 4; ++skip) {
        Matrix3 minor;
        int n = 0;
        for (int row = 1; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                if (col != skip) {
                    minor.m[n++] = a.m[row * 4 + col];
                }
            }
        }
        result += sign * a.m[skip] * Matrix3::Determinant(minor);
        sign = -sign;
    }
    return result;
}

Matrix4 Matrix4::Perspective(float fovY, float aspect, float nearZ, float farZ) {
    const float cot = 1.0f / std::tan(fovY / 2.0f);
    const float depth = farZ / (farZ - nearZ);
    // After the divide by w, a view depth z becomes (z * depth - nearZ * depth) / z: nearZ 1 and
    // farZ 101 give depth 1.01, so z = 1 maps to 0 and z = 101 to 101 / 101 = 1. nearZ and farZ
    // must differ.
    return {{cot * aspect, 0, 0, 0, 0, cot, 0, 0, 0, 0, depth, 1, 0, 0, -nearZ * depth, 0}};
}
