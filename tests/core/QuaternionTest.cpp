#include "core/Quaternion.h"
#include "core/MathConstants.h"

#include "core/Matrix3.h"
#include "core/Matrix4.h"
#include "tests/core/MathExpect.h"
#include "tests/core/RandomRotations.h"

#include <cmath>

namespace {

// The rotation a quaternion describes, applied to v as q v q^-1.
Vec3 Rotate(Quaternion q, Vec3 v) {
    const Quaternion r = Quaternion::Multiply(Quaternion::Multiply(q, {0, v.x, v.y, v.z}), Quaternion::Inverse(q));
    return {r.x, r.y, r.z};
}

bool SameRotation(Quaternion a, Quaternion b) { return Near(a, b, 1e-4f) || Near(a, {-b.w, -b.x, -b.y, -b.z}, 1e-4f); }

TEST(Quaternion, ElementaryOperations) {
    const Quaternion q = Quaternion::FromAngleAxis(Pi / 2, {0, 0, 2});
    EXPECT_TRUE(Near(q, {std::sqrt(0.5f), 0, 0, std::sqrt(0.5f)}));
    EXPECT_TRUE(Near(Rotate(q, {1, 0, 0}), {0, 1, 0}));  // right-handed about z
    EXPECT_TRUE(Near(Quaternion::Normalized({2, 0, 0, 0}), {1, 0, 0, 0}));
    EXPECT_TRUE(Near(Quaternion::Inverse({2, 0, 0, 2}), {0.25f, 0, 0, -0.25f}));
    // Hamilton product: i j = k, j i = -k.
    EXPECT_TRUE(Near(Quaternion::Multiply({0, 1, 0, 0}, {0, 0, 1, 0}), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(Quaternion::Multiply({0, 0, 1, 0}, {0, 1, 0, 0}), {0, 0, 0, -1}));
    EXPECT_TRUE(Near(Quaternion::Double({1, 0, 0, 0}, {0, 1, 0, 0}), {-1, 0, 0, 0}));
    EXPECT_TRUE(Near(Quaternion::Double({0.6f, 0.8f, 0, 0}, {1, 0, 0, 0}), {0.6f, -0.8f, 0, 0}));
}

TEST(Quaternion, ExpAndLogAreInverse) {
    EXPECT_TRUE(Near(Quaternion::Exp({0, 0, 0}), {1, 0, 0, 0}));
    EXPECT_TRUE(Near(Quaternion::Log({1, 0, 0, 0}), {0, 0, 0}));
    // A vector part below 1e-5 is read as no rotation at all.
    EXPECT_TRUE(Near(Quaternion::Log({1, 9e-6f, 0, 0}), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(Quaternion::Exp({0, Pi / 4, 0}), {std::sqrt(0.5f), 0, std::sqrt(0.5f), 0}));
    RandomRotations random(7);
    for (int i = 0; i < 50; ++i) {
        const Vec3 v = random.Direction() * random.Uniform(0.01f, 3.0f);
        EXPECT_TRUE(Near(Quaternion::Log(Quaternion::Exp(v)), v, 2e-4f)) << v;
    }
    // w just above 1 from rounding still gives a finite logarithm.
    EXPECT_TRUE(std::isfinite(Quaternion::Log({1.0000001f, 0.001f, 0, 0}).x));
}

TEST(Quaternion, SlerpEndsAndMiddle) {
    const Quaternion p = Quaternion::FromAngleAxis(0.2f, {1, 2, 3});
    const Quaternion q = Quaternion::FromAngleAxis(1.4f, {-1, 0, 2});
    EXPECT_TRUE(Near(Quaternion::Slerp(p, q, 0), p));
    EXPECT_TRUE(Near(Quaternion::Slerp(p, q, 1), q));
    // p = q: p normalised for every t.
    const Quaternion unnormalised = {2, 0, 0, 0};
    for (float t : {-1.0f, 0.3f, 2.0f}) {
        EXPECT_TRUE(Near(Quaternion::Slerp(unnormalised, unnormalised, t), {1, 0, 0, 0}));
    }
    const Quaternion half = Quaternion::Slerp({1, 0, 0, 0}, Quaternion::FromAngleAxis(Pi / 2, {0, 0, 1}), 0.5f);
    EXPECT_TRUE(Near(half, Quaternion::FromAngleAxis(Pi / 4, {0, 0, 1})));
}

TEST(Quaternion, SlerpTakesTheLongArcWithoutTheShortestTest) {
    // q = -p: q p^-1 = -1 has no vector part, so Slerp stays at p for every t.
    const Quaternion p = Quaternion::FromAngleAxis(0.5f, {0, 0, 1});
    EXPECT_TRUE(Near(Quaternion::Slerp(p, {-p.w, -p.x, -p.y, -p.z}, 0.5f), p));
    // A 300 degree turn is interpolated along those 300 degrees by Slerp, along 60 the short way.
    const Quaternion far = Quaternion::FromAngleAxis(5.2359878f, {0, 0, 1});
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp({1, 0, 0, 0}, far, 0.5f), Quaternion::FromAngleAxis(2.6179939f, {0, 0, 1})));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpShortest({1, 0, 0, 0}, far, 0.5f),
                             Quaternion::FromAngleAxis(-0.5235988f, {0, 0, 1})));
}

struct MatrixCase {
    const char* name;
    Matrix3 m;
    Quaternion fromMatrix3;
    Quaternion fromMatrix4;
};

TEST(Quaternion, FromMatrixBranches) {
    const float h = std::sqrt(0.5f);
    const MatrixCase cases[] = {
        {"identity", Matrix3::Identity(), {1, 0, 0, 0}, {1, 0, 0, 0}},
        {"half turn about x", {{1, 0, 0, 0, -1, 0, 0, 0, -1}}, {0, 1, 0, 0}, {0, 1, 0, 0}},
        {"half turn about y", {{-1, 0, 0, 0, 1, 0, 0, 0, -1}}, {0, 0, 1, 0}, {0, 0, 1, 0}},
        {"half turn about z", {{-1, 0, 0, 0, -1, 0, 0, 0, 1}}, {0, 0, 0, 1}, {0, 0, 0, 1}},
        // Equal diagonal elements: FromMatrix3 takes the y branch, FromMatrix4 falls through to x.
        {"half turn about (1,1,0)", {{0, 1, 0, 1, 0, 0, 0, 0, -1}}, {0, h, h, 0}, {0, h, h, 0}},
        {"quarter turn about z", Matrix3::FromRotationZ(Pi / 2), {h, 0, 0, h}, {h, 0, 0, h}},
    };
    for (const MatrixCase& c : cases) {
        EXPECT_TRUE(Near(Quaternion::FromMatrix3(c.m), c.fromMatrix3)) << c.name;
        EXPECT_TRUE(Near(Quaternion::FromMatrix4(Matrix4::FromMatrix3(c.m)), c.fromMatrix4)) << c.name;
    }
}

TEST(Quaternion, TieBetweenDiagonalElementsPicksDifferentBranches) {
    // Half turn about (1, -1, 0)/sqrt 2, m0 = m4: FromMatrix3 takes the y branch, FromMatrix4 the x
    // branch; the results differ in sign and describe the same rotation.
    const float h = std::sqrt(0.5f);
    const Matrix3 m = {{0, -1, 0, -1, 0, 0, 0, 0, -1}};
    const Quaternion a = Quaternion::FromMatrix3(m);
    const Quaternion b = Quaternion::FromMatrix4(Matrix4::FromMatrix3(m));
    EXPECT_TRUE(Near(a, {0, -h, h, 0}));
    EXPECT_TRUE(Near(b, {0, h, -h, 0}));
    EXPECT_TRUE(SameRotation(a, b));
}

TEST(Quaternion, MatrixRoundTripOnRandomRotations) {
    RandomRotations random(11);
    for (int i = 0; i < 200; ++i) {
        const Vec3 axis = random.Direction();
        const float angle = random.Angle();
        const Matrix3 m = Matrix3::FromAxisAngle(axis, angle);
        const Quaternion expected = Quaternion::FromAngleAxis(angle, axis);
        EXPECT_TRUE(SameRotation(Quaternion::FromMatrix3(m), expected)) << axis << " " << angle;
        EXPECT_TRUE(SameRotation(Quaternion::FromMatrix4(Matrix4::FromMatrix3(m)), expected)) << axis << " " << angle;
        const Vec3 v = random.Direction();
        EXPECT_TRUE(Near(Rotate(expected, v), Matrix3::Transform(m, v), 1e-4f));
    }
}

}  // namespace
