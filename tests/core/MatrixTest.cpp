/*
 * Pins the conventions of the 3x3 and 4x4 matrices: element order, order of multiplication, the
 * direction in which each rotation builder turns, and how the inverse treats small pivots. Most
 * checks send a simple vector through a matrix and compare its image, so a swapped sign or a
 * transposed layout shows up. The inverse is tested on random rigid transforms first, then on
 * matrices chosen to reach its pivot repair, its threshold and its singular case.
 */
#include "core/MathConstants.h"
#include "core/Matrix3.h"
#include "core/Matrix4.h"

#include "tests/core/MathExpect.h"
#include "tests/core/RandomRotations.h"

#include <cmath>

namespace {

TEST(Matrix, LayoutIsRowMajorActingOnColumnVectors) {
    const Matrix4 m = Matrix4::FromRotationAndTranslation(Matrix3::FromRotationZ(Pi / 2), {10, 20, 30});
    EXPECT_TRUE(Near(m.Translation(), {10, 20, 30}));
    // The quarter turn takes x to y, and the translation is added afterwards: (0, 1, 0) + (10, 20,
    // 30).
    EXPECT_TRUE(Near(Matrix4::TransformPoint(m, {1, 0, 0}), {10, 21, 30}));
    // With w = 0 the vector is a direction, so the translation must drop out.
    const Vec4 h = Matrix4::Transform(m, {1, 0, 0, 0});
    EXPECT_TRUE(Near(Vec3{h.x, h.y, h.z}, {0, 1, 0}));
    EXPECT_FLOAT_EQ(h.w, 0.0f);
    // The product applies its right operand first.
    const Matrix4 shift = Matrix4::FromRotationAndTranslation(Matrix3::Identity(), {1, 0, 0});
    const Matrix4 turn = Matrix4::FromMatrix3(Matrix3::FromRotationZ(Pi / 2));
    // The origin is shifted to (1, 0, 0) and then turned to (0, 1, 0). In the other order the turn
    // leaves the origin in place and only the shift shows.
    EXPECT_TRUE(Near(Matrix4::TransformPoint(Matrix4::Multiply(turn, shift), {0, 0, 0}), {0, 1, 0}));
    EXPECT_TRUE(Near(Matrix4::TransformPoint(Matrix4::Multiply(shift, turn), {0, 0, 0}), {1, 0, 0}));
    EXPECT_TRUE(Near(Matrix3::FromMatrix4(m), Matrix3::FromRotationZ(Pi / 2)));
    EXPECT_FLOAT_EQ(Matrix4::FromMatrix3(Matrix3::Identity()).m[15], 1.0f);
}

TEST(Matrix, MultiplyAndTransformAcceptAliasedOutputs) {
    const Matrix4 a = Matrix4::FromRotationAndTranslation(Matrix3::FromAxisAngle({1, 2, 3}, 0.7f), {1, -2, 3});
    const Matrix4 b = Matrix4::FromRotationAndTranslation(Matrix3::FromAxisAngle({-3, 1, 0}, 1.9f), {4, 0, -1});
    const Matrix4 expected = Matrix4::Multiply(a, b);
    // The result overwrites the left operand here, the right one next, and both for the 3x3
    // matrix. Each must give what separate variables give.
    Matrix4 out = a;
    out = Matrix4::Multiply(out, b);
    EXPECT_TRUE(Near(out, expected));
    out = b;
    out = Matrix4::Multiply(a, out);
    EXPECT_TRUE(Near(out, expected));
    Matrix3 m3 = Matrix3::FromAxisAngle({0, 1, 1}, 0.3f);
    const Matrix3 expected3 = Matrix3::Multiply(m3, m3);
    m3 = Matrix3::Multiply(m3, m3);
    EXPECT_TRUE(Near(m3, expected3));
}

TEST(Matrix, TransposesAndColumns) {
    const Matrix3 m = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
    EXPECT_TRUE(Near(Matrix3::Transpose(m), {{1, 4, 7, 2, 5, 8, 3, 6, 9}}));
    Matrix3 inPlace = m;
    Matrix3::TransposeInPlace(inPlace);
    EXPECT_TRUE(Near(inPlace, Matrix3::Transpose(m)));
    EXPECT_TRUE(Near(Matrix3::FromColumns({1, 4, 7}, {2, 5, 8}, {3, 6, 9}), m));
    Matrix4 m4;
    for (int i = 0; i < 16; ++i) {
        m4.m[i] = static_cast<float>(i);
    }
    const Matrix4 t = Matrix4::Transpose(m4);
    // Element i holds i, that is 4 * row + column. Index 11 of the transpose is row 2, column 3,
    // so it comes from row 3, column 2: 14.
    EXPECT_FLOAT_EQ(t.m[1], 4.0f);
    EXPECT_FLOAT_EQ(t.m[12], 3.0f);
    EXPECT_FLOAT_EQ(t.m[11], 14.0f);
    EXPECT_TRUE(Near(Matrix3::Transform(m, {1, 0, -1}), {-2, -2, -2}));
}

struct RotationCase {
    const char* name;
    Matrix3 m;
    Vec3 in, out;
};

TEST(Matrix, RotationBuilders) {
    // Several axes are not of unit length, such as (0, 0, 5), so FromAxisAngle has to normalise
    // them. A third of a turn about the diagonal carries x to y.
    const RotationCase cases[] = {
        {"about z", Matrix3::FromAxisAngle({0, 0, 5}, Pi / 2), {1, 0, 0}, {0, 1, 0}},
        {"about x", Matrix3::FromAxisAngle({1, 0, 0}, Pi / 2), {0, 1, 0}, {0, 0, 1}},
        {"about y", Matrix3::FromAxisAngle({0, 2, 0}, Pi / 2), {0, 0, 1}, {1, 0, 0}},
        {"about the diagonal", Matrix3::FromAxisAngle({1, 1, 1}, 2 * Pi / 3), {1, 0, 0}, {0, 1, 0}},
        {"zero angle", Matrix3::FromAxisAngle({3, -1, 2}, 0), {1, 2, 3}, {1, 2, 3}},
        {"Rz", Matrix3::FromRotationZ(Pi / 2), {1, 0, 0}, {0, 1, 0}},
        // FromRotationY turns the other way from a right-handed turn about y: x goes to +z.
        {"FromRotationY", Matrix3::FromRotationY(Pi / 2), {1, 0, 0}, {0, 0, 1}},
        {"quaternion", Matrix3::FromQuaternion(Quaternion::FromAngleAxis(Pi / 2, {0, 0, 1})), {1, 0, 0}, {0, 1, 0}},
    };
    for (const RotationCase& c : cases) {
        EXPECT_TRUE(Near(Matrix3::Transform(c.m, c.in), c.out)) << c.name;
    }
    const Matrix3 y = Matrix3::FromRotationY(0.4f);
    // Fixes the place of each sine: the minus sign stands in the first row, the opposite of the
    // usual right-handed matrix about y.
    EXPECT_TRUE(Near(y, {{std::cos(0.4f), 0, -std::sin(0.4f), 0, 1, 0, std::sin(0.4f), 0, std::cos(0.4f)}}));
}

TEST(Matrix, InverseOnRandomTransforms) {
    // Without row swaps a small (but not tiny) pivot costs precision: about 1e-4 on rotations, scaled
    // by the translation's size.
    RandomRotations random(3);
    for (int i = 0; i < 200; ++i) {
        const Matrix3 r = random.Rotation();
        EXPECT_TRUE(Near(Matrix3::Multiply(Matrix3::Inverse(r), r), Matrix3::Identity(), 1e-3f));
        // A rotation's inverse is its transpose, which gives a check that does not rely on
        // Multiply.
        EXPECT_TRUE(Near(Matrix3::Inverse(r), Matrix3::Transpose(r), 1e-3f));
        const Matrix4 m = Matrix4::FromRotationAndTranslation(
            r, {random.Uniform(-50, 50), random.Uniform(-50, 50), random.Uniform(-50, 50)});
        const Matrix4 product = Matrix4::Multiply(m, Matrix4::Inverse(m));
        EXPECT_TRUE(Near(Matrix3::FromMatrix4(product), Matrix3::Identity(), 1e-3f));
        // Translations reach 50 per axis and magnify the rotation's error of about 1e-4 to some
        // 5e-3, hence the wider tolerance.
        EXPECT_TRUE(Near(product.Translation(), {0, 0, 0}, 2e-2f));
    }
}

TEST(Matrix, InverseAddsRowsInsteadOfSwapping) {
    // The zero first pivot is repaired by adding the second row; the inverse is exact.
    const Matrix3 swapXY = {{0, 1, 0, 1, 0, 0, 0, 0, 1}};
    // Swapping two axes twice changes nothing, so this matrix is its own inverse, and the zero
    // tolerance demands it without rounding.
    EXPECT_TRUE(Near(Matrix3::Inverse(swapXY), swapXY, 0));
    // A pivot that only the third row repairs.
    const Matrix3 cycle = {{0, 0, 1, 0, 1, 0, 1, 0, 0}};
    // The first column is 0, 0, 1: adding the second row leaves the pivot at zero, so the third
    // has to be added as well.
    EXPECT_TRUE(Near(Matrix3::Multiply(Matrix3::Inverse(cycle), cycle), Matrix3::Identity()));
    // Two swapped pairs put a zero pivot at the first and at the third column, so the repair must
    // also work midway through the elimination.
    const Matrix4 swap4 = {{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}};
    EXPECT_TRUE(Near(Matrix4::Multiply(Matrix4::Inverse(swap4), swap4), Matrix4::Identity()));
}

TEST(Matrix, InverseUsesTheAbsoluteThreshold) {
    // A pivot below 1e-5 is "small" even for a well-conditioned matrix: the next row is added.
    const Matrix3 tiny = {{5e-6f, 0, 0, 0, 5e-6f, 0, 0, 0, 5e-6f}};
    // Adding the next row leaves the first pivot at 5e-6, because that row has 0 in this column.
    // The inverse must go on and divide by it, giving about 200000 on the diagonal, instead of
    // treating the matrix as singular.
    const Matrix3 inverse = Matrix3::Inverse(tiny);
    EXPECT_TRUE(std::isfinite(inverse.m[0]));
    EXPECT_TRUE(Near(Matrix3::Multiply(inverse, tiny), Matrix3::Identity(), 1e-3f));
}

TEST(Matrix, SingularInverseIsNonFiniteWithoutFailure) {
    const Matrix3 zero = {{0, 0, 0, 0, 0, 0, 0, 0, 0}};
    // Inverse returns just a matrix and no status, so a caller that may pass a singular one has to
    // test the elements. The loop accepts a non-finite value in any place.
    const Matrix3 inverse = Matrix3::Inverse(zero);
    bool anyNonFinite = false;
    for (float f : inverse.m) {
        anyNonFinite = anyNonFinite || !std::isfinite(f);
    }
    EXPECT_TRUE(anyNonFinite);
}

}  // namespace
