/*
 * Checks determinants and the eigenvectors of symmetric 3x3 matrices. Determinants are compared
 * with values worked out by hand and with the 1 that every rotation has. Eigenvectors are judged
 * by what defines them: RowsAreEigenvectors multiplies each output row by the matrix and looks for
 * a multiple of that row, so neither their order nor their signs matter there.
 */
#include "core/Matrix3.h"
#include "core/Matrix4.h"

#include "tests/core/MathExpect.h"
#include "tests/core/RandomRotations.h"

namespace {

TEST(Determinant, ThreeAndFour) {
    EXPECT_FLOAT_EQ(Matrix3::Determinant(Matrix3::Identity()), 1.0f);
    EXPECT_FLOAT_EQ(Matrix3::Determinant({{0, 1, 0, 1, 0, 0, 0, 0, 1}}), -1.0f);  // two rows swapped
    // Along the first row: 2 * (3 * 2 - 2 * 1) + 1 * (1 * 1 - 3 * 1) = 8 - 2 = 6.
    EXPECT_FLOAT_EQ(Matrix3::Determinant({{2, 0, 1, 1, 3, 2, 1, 1, 2}}), 6.0f);
    // The first and third rows add up to twice the second, so the determinant vanishes.
    EXPECT_FLOAT_EQ(Matrix3::Determinant({{1, 2, 3, 4, 5, 6, 7, 8, 9}}), 0.0f);
    EXPECT_FLOAT_EQ(Matrix4::Determinant(Matrix4::Identity()), 1.0f);
    EXPECT_FLOAT_EQ(Matrix4::Determinant({{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5}}), 120.0f);
    EXPECT_FLOAT_EQ(Matrix4::Determinant({{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}), -1.0f);
    EXPECT_FLOAT_EQ(Matrix4::Determinant({{1, 2, 0, 1, 0, 1, 3, 0, 2, 0, 1, 1, 1, 1, 0, 2}}), 16.0f);
    RandomRotations random(9);
    for (int i = 0; i < 20; ++i) {
        EXPECT_NEAR(Matrix4::Determinant(Matrix4::FromMatrix3(random.Rotation())), 1.0f, 1e-4f);
    }
}

// Row j of the output is an eigenvector: a v = lambda v for some lambda.
::testing::AssertionResult RowsAreEigenvectors(const Matrix3& a, const Matrix3& vectors) {
    for (int j = 0; j < 3; ++j) {
        const Vec3 v = {vectors.m[j * 3], vectors.m[j * 3 + 1], vectors.m[j * 3 + 2]};
        const Vec3 av = Matrix3::Transform(a, v);
        // This dot product equals lambda only for a v of unit length. A row of zeros would also
        // pass, so the determinant checks in the tests are needed beside this one.
        const float lambda = Vec3::Dot(av, v);
        if (!Vec3::NearlyEqual(av, v * lambda, 1e-3f)) {
            return ::testing::AssertionFailure() << "row " << j << " " << v << " maps to " << av;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(SymmetricEigenvectors, DiagonalGivesTheIdentity) {
    Matrix3 out;
    ASSERT_TRUE(Matrix3::SymmetricEigenvectors(out, {{3, 0, 0, 0, 1, 0, 0, 0, 2}}));
    // Zero tolerance: a diagonal input must come back as the exact identity, with the rows left in
    // axis order although the eigenvalues 3, 1, 2 are unsorted.
    EXPECT_TRUE(Near(out, Matrix3::Identity(), 0));
}

TEST(SymmetricEigenvectors, ReflectionStepStillGivesARotation) {
    const Matrix3 a = {{4, 1, 2, 1, 3, 0.5f, 2, 0.5f, 5}};
    Matrix3 out;
    ASSERT_TRUE(Matrix3::SymmetricEigenvectors(out, a));
    // Determinant +1 together with orthonormal rows means a rotation; a mirrored set of axes would
    // give -1.
    EXPECT_NEAR(Matrix3::Determinant(out), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(Matrix3::Multiply(out, Matrix3::Transpose(out)), Matrix3::Identity(), 1e-5f));
    EXPECT_TRUE(RowsAreEigenvectors(a, out));
}

TEST(SymmetricEigenvectors, ReadsOnlyTheUpperTriangle) {
    // The 99, -7 and 5 lie below the diagonal and must have no effect, so both results have to
    // agree exactly.
    const Matrix3 upper = {{2, 1, 0, 99, 2, 0, -7, 5, 3}};
    const Matrix3 symmetric = {{2, 1, 0, 1, 2, 0, 0, 0, 3}};
    Matrix3 a;
    Matrix3 b;
    ASSERT_TRUE(Matrix3::SymmetricEigenvectors(a, upper));
    ASSERT_TRUE(Matrix3::SymmetricEigenvectors(b, symmetric));
    EXPECT_TRUE(Near(a, b, 0));
    EXPECT_TRUE(RowsAreEigenvectors(symmetric, a));
}

TEST(SymmetricEigenvectors, RandomInertiaLikeMatrices) {
    RandomRotations random(13);
    for (int i = 0; i < 50; ++i) {
        const Matrix3 r = random.Rotation();
        const Matrix3 d = {{random.Uniform(1, 10), 0, 0, 0, random.Uniform(1, 10), 0, 0, 0, random.Uniform(1, 10)}};
        // R D R^T is symmetric, with the diagonal of D as its eigenvalues and the columns of r as
        // its eigenvectors, so a solution is known to exist.
        const Matrix3 a = Matrix3::Multiply(Matrix3::Multiply(r, d), Matrix3::Transpose(r));
        Matrix3 out;
        ASSERT_TRUE(Matrix3::SymmetricEigenvectors(out, a));
        EXPECT_NEAR(Matrix3::Determinant(out), 1.0f, 1e-4f);
        EXPECT_TRUE(RowsAreEigenvectors(a, out));
    }
}

}  // namespace
