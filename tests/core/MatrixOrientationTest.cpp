#include "core/MathConstants.h"
#include "core/Matrix3.h"
#include "core/Matrix4.h"

#include "tests/core/MathExpect.h"
#include "tests/core/RandomRotations.h"

#include <cmath>

namespace {

Vec3 Apply(const Matrix4& m, Vec3 v) { return Matrix4::TransformPoint(m, v); }

TEST(LookAt, RowsAreSideUpForwardWithSideToTheLeft) {
    const Vec3 eye = {1, 2, 3};
    const Matrix4 view = Matrix4::LookAt(eye, {1, 12, 3}, {0, 0, 1}, false, false);
    // Looking along +y with z up: forward is +y, the side row points to the viewer's left (-x).
    EXPECT_TRUE(Near(Vec3{view.m[0], view.m[1], view.m[2]}, {-1, 0, 0}));
    EXPECT_TRUE(Near(Vec3{view.m[4], view.m[5], view.m[6]}, {0, 0, 1}));
    EXPECT_TRUE(Near(Vec3{view.m[8], view.m[9], view.m[10]}, {0, 1, 0}));
    EXPECT_TRUE(Near(Apply(view, eye), {0, 0, 0}));
    EXPECT_TRUE(Near(Apply(view, {1, 7, 3}), {0, 0, 5}));
    EXPECT_TRUE(Near(Vec3{view.m[12], view.m[13], view.m[14]}, {0, 0, 0}));
    EXPECT_FLOAT_EQ(view.m[15], 1.0f);
}

TEST(LookAt, FlagsNegateSideBeforeUpIsDerived) {
    const Vec3 eye = {0, 0, 0};
    const Vec3 target = {0, 5, 0};
    const Matrix4 side = Matrix4::LookAt(eye, target, {0, 0, 1}, false, true);
    // Negating the side first also turns the derived up over.
    EXPECT_TRUE(Near(Vec3{side.m[0], side.m[1], side.m[2]}, {1, 0, 0}));
    EXPECT_TRUE(Near(Vec3{side.m[4], side.m[5], side.m[6]}, {0, 0, -1}));
    const Matrix4 up = Matrix4::LookAt(eye, target, {0, 0, 1}, true, false);
    EXPECT_TRUE(Near(Vec3{up.m[0], up.m[1], up.m[2]}, {-1, 0, 0}));
    EXPECT_TRUE(Near(Vec3{up.m[4], up.m[5], up.m[6]}, {0, 0, -1}));
    const Matrix4 both = Matrix4::LookAt(eye, target, {0, 0, 1}, true, true);
    EXPECT_TRUE(Near(Vec3{both.m[4], both.m[5], both.m[6]}, {0, 0, 1}));
}

struct TurnCase {
    const char* name;
    float rate, dt;
    Vec3 current, target;
    Vec3 expected;  // the current direction after the turn
};

TEST(TurnToward, StepsTable) {
    const float s = std::sqrt(0.5f);
    const TurnCase cases[] = {
        {"same direction", 1, 1, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"no time", 5, 0, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}},
        {"reaches a near target", 10, 1, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        {"limited yaw", Pi / 4, 1, {1, 0, 0}, {0, 1, 0}, {s, s, 0}},
        {"limited yaw the other way", Pi / 4, 1, {1, 0, 0}, {0, -1, 0}, {s, -s, 0}},
        // Heading +170 degrees to -170: the short way across the back, not 340 degrees round.
        {"wraps across the back",
         0.1f,
         1,
         {std::cos(2.967f), std::sin(2.967f), 0},
         {std::cos(-2.967f), std::sin(-2.967f), 0},
         {std::cos(3.067f), std::sin(3.067f), 0}},
        {"limited pitch", Pi / 8, 1, {1, 0, 0}, {s, 0, s}, {std::cos(Pi / 8), 0, std::sin(Pi / 8)}},
        {"reaches a raised target", 1, 1, {1, 0, 0}, {s, 0, s}, {s, 0, s}},
        // A vertical target has no heading of its own: x/sin a falls back to x = 0, giving a
        // heading of pi/2, so the turn yaws as well as pitches.
        {"vertical target", Pi / 4, 1, {1, 0, 0}, {0, 0, 1}, {0.5f, s, 0.5f}},
    };
    for (const TurnCase& c : cases) {
        const Matrix4 turn = Matrix4::TurnToward(c.rate, c.current, c.target, c.dt);
        // acos near 1 magnifies float rounding to about 3e-4 radians.
        EXPECT_TRUE(Near(Apply(turn, c.current), c.expected, 1e-3f)) << c.name;
    }
    EXPECT_TRUE(Near(Matrix4::TurnToward(1, {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}, 1), Matrix4::Identity()));
    EXPECT_TRUE(Near(Matrix4::TurnToward(3, {1, 0, 0}, {0, 0, -1}, 0), Matrix4::Identity()));
}

TEST(TurnToward, RoundingBeyondUnitLengthIsClamped) {
    // Directions a hair longer than 1 put the arc cosines' arguments past 1; unclamped, the NaN
    // angles would turn a direction that already points at its target by a full step.
    for (Vec3 d : {Vec3{0, 0, -1.0000001f}, Vec3{1.0000002f, 0, 0}, Vec3{0, -1.0000002f, 0}}) {
        EXPECT_TRUE(Near(Matrix4::TurnToward(1, d, d, 0.5f), Matrix4::Identity())) << d;
    }
    const Matrix4 turn = Matrix4::TurnToward(1, {1.0000002f, 0, 0}, {0, 1, 0}, 0.5f);
    EXPECT_TRUE(Near(Apply(turn, {1, 0, 0}), {std::cos(0.5f), std::sin(0.5f), 0}, 1e-3f));
}

struct DirectionCase {
    const char* name;
    Vec3 direction;
    Vec3 imageOfX;
};

TEST(FromDirection, TakesXOntoTheDirection) {
    const float s = std::sqrt(0.5f);
    const DirectionCase cases[] = {
        {"x", {1, 0, 0}, {1, 0, 0}},
        {"y", {0, 1, 0}, {0, 1, 0}},
        {"-y", {0, -1, 0}, {0, -1, 0}},
        {"-x", {-1, 0, 0}, {-1, 0, 0}},
        {"up and ahead", {s, 0, s}, {s, 0, s}},
        {"down and left", {0, s, -s}, {0, s, -s}},
        // Straight up: yaw 0 and a quarter turn about z through the fallback axis, not a tilt.
        {"vertical", {0, 0, 1}, {0, 1, 0}},
    };
    for (const DirectionCase& c : cases) {
        const Matrix4 m = Matrix4::FromDirection(c.direction);
        EXPECT_TRUE(Near(Apply(m, {1, 0, 0}), c.imageOfX, 1e-3f)) << c.name;
        EXPECT_TRUE(Near(m.Translation(), {0, 0, 0})) << c.name;
    }
    EXPECT_TRUE(Near(Matrix4::FromDirection({1, 0, 0}), Matrix4::Identity(), 0));
    // Longer than unit with a long horizontal part: no pitch (the arc cosine's argument exceeds 1).
    EXPECT_TRUE(Near(Apply(Matrix4::FromDirection({3, 0, 1}), {1, 0, 0}), {1, 0, 0}));
}

TEST(FromDirection, RandomDirectionsRoundTrip) {
    RandomRotations random(5);
    for (int i = 0; i < 100; ++i) {
        const Vec3 d = random.Direction();
        if (std::fabs(d.z) > 0.99f) {
            continue;
        }
        EXPECT_TRUE(Near(Apply(Matrix4::FromDirection(d), {1, 0, 0}), d, 1e-3f)) << d;
    }
}

}  // namespace

namespace {

// Applies a device-layout projection as the device does: the row vector times the matrix.
Vec3 ProjectRow(const Matrix4& projection, Vec3 v) {
    const Vec4 c = Matrix4::Transform(Matrix4::Transpose(projection), {v.x, v.y, v.z, 1});
    return {c.x / c.w, c.y / c.w, c.z / c.w};
}

TEST(Perspective, DeviceLayoutMapsTheFrustumToTheUnitBox) {
    const float fov = 3.14159265358979f / 4;
    const Matrix4 p = Matrix4::Perspective(fov, 0.75f, 1, 12500);
    EXPECT_FLOAT_EQ(p.m[11], 1.0f);
    EXPECT_FLOAT_EQ(p.m[15], 0.0f);
    EXPECT_FLOAT_EQ(p.m[3], 0.0f);
    EXPECT_NEAR(ProjectRow(p, {0, 0, 1}).z, 0.0f, 1e-6f);
    EXPECT_NEAR(ProjectRow(p, {0, 0, 12500}).z, 1.0f, 1e-6f);
    // The top edge of the field of view lands on y = 1, the side edge (wider by 4/3) on x = 1.
    const float t = std::tan(fov / 2);
    EXPECT_NEAR(ProjectRow(p, {0, 10 * t, 10}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(ProjectRow(p, {10 * t / 0.75f, 0, 10}).x, 1.0f, 1e-5f);
}

}  // namespace
