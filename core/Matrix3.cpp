/*
 * Builds and combines row-major 3x3 matrices from columns, quaternions, angles or a larger matrix.
 * Results are built apart from the operands and returned by value, so a result may be assigned
 * over an input; TransposeInPlace alone modifies its argument. Inverse leaves the elimination to
 * InvertGaussJordan.
 */
#include "core/Matrix3.h"

#include "core/GaussJordan.h"
#include "core/Matrix4.h"
#include "core/Quaternion.h"

#include <utility>

Matrix3 Matrix3::Identity() { return {{1, 0, 0, 0, 1, 0, 0, 0, 1}}; }

Matrix3 Matrix3::Multiply(const Matrix3& a, const Matrix3& b) {
    Matrix3 r;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            r.m[row * 3 + col] =
                a.m[row * 3] * b.m[col] + a.m[row * 3 + 1] * b.m[3 + col] + a.m[row * 3 + 2] * b.m[6 + col];
        }
    }
    return r;
}

Matrix3 Matrix3::Transpose(const Matrix3& a) {
    Matrix3 r = a;
    TransposeInPlace(r);
    return r;
}

void Matrix3::TransposeInPlace(Matrix3& a) {
    std::swap(a.m[1], a.m[3]);
    std::swap(a.m[2], a.m[6]);
    std::swap(a.m[5], a.m[7]);
}

Matrix3 Matrix3::FromColumns(Vec3 a, Vec3 b, Vec3 c) { return {{a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z}}; }

Matrix3 Matrix3::FromMatrix4(const Matrix4& a) {
    // The source has four elements per row, so indices 3 and 7 are skipped.
    return {{a.m[0], a.m[1], a.m[2], a.m[4], a.m[5], a.m[6], a.m[8], a.m[9], a.m[10]}};
}

Matrix3 Matrix3::FromQuaternion(Quaternion q) {
    const float w = q.w, x = q.x, y = q.y, z = q.z;
    // The diagonal in this form holds only for a unit quaternion. With w = z = 0.7071 and x = y =
    // 0 the rows become (0,-1,0), (1,0,0), (0,0,1), a quarter turn about z.
    return {{1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * w * z, 2 * x * z + 2 * w * y, 2 * x * y + 2 * w * z,
             1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * w * x, 2 * x * z - 2 * w * y, 2 * y * z + 2 * w * x,
             1 - 2 * x * x - 2 * y * y}};
}

Matrix3 Matrix3::FromAxisAngle(Vec3 axis, float angle) {
    const Vec3 u = axis.Normalized();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float k = 1.0f - c;
    // The sum of c times the identity, k times the outer product of u with itself, and s times u's
    // cross-product matrix. For u = (0,0,1) it reduces to FromRotationZ.
    return {{c + u.x * u.x * k, u.x * u.y * k - u.z * s, u.x * u.z * k + u.y * s,  //
             u.x * u.y * k + u.z * s, c + u.y * u.y * k, u.y * u.z * k - u.x * s,  //
             u.x * u.z * k - u.y * s, u.y * u.z * k + u.x * s, c + u.z * u.z * k}};
}

Matrix3 Matrix3::FromRotationY(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The sine signs are opposite to those of FromAxisAngle about +y, so this equals that rotation
    // by -angle.
    return {{c, 0, -s, 0, 1, 0, s, 0, c}};
}

Matrix3 Matrix3::FromRotationZ(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{c, -s, 0, s, c, 0, 0, 0, 1}};
}

Matrix3 Matrix3::Inverse(const Matrix3& a) {
    Matrix3 r;
    InvertGaussJordan<3>(a.m, r.m);
    return r;
}

float Matrix3::Determinant(const Matrix3& a) {
    const float* m = a.m;
    // Cofactor expansion along the first row, hence the minus on the middle term.
    return m[0] * (m[4] * m[8] - m[7] * m[5]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}
