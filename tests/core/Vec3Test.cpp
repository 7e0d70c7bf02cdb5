/*
 * Checks vector arithmetic, normalizing, angles and sorting by distance against small values that
 * can be worked out by hand. Results that may carry rounding are compared within a tolerance,
 * while the yes-or-no answers of the comparisons are tested at or near their limits.
 */
#include "core/Vec3.h"
#include "core/MathConstants.h"

#include "tests/core/MathExpect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TEST(Vec3, ArithmeticFollowsTheDefinitions) {
    const Vec3 a = {1, 2, 3};
    const Vec3 b = {-4, 5, 0.5f};
    EXPECT_TRUE(Near(Vec3::Add(a, b), {-3, 7, 3.5f}));
    EXPECT_TRUE(Near(Vec3::Sub(a, b), {5, -3, 2.5f}));
    EXPECT_TRUE(Near(Vec3::Scale(a, -2), {-2, -4, -6}));
    EXPECT_TRUE(Near(Vec3::Negate(a), {-1, -2, -3}));
    EXPECT_FLOAT_EQ(Vec3::Dot(a, b), 7.5f);
    // Right-handed: x cross y is z, and the product is perpendicular to both.
    EXPECT_TRUE(Near(Vec3::Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(Vec3::Cross(a, b), {2 * 0.5f - 3 * 5, 3 * -4 - 1 * 0.5f, 1 * 5 - 2 * -4}));
    // The weight counts from a towards b: x is 1 + 0.25 * (-4 - 1) = -0.25.
    EXPECT_TRUE(Near(Vec3::Lerp(a, b, 0.25f), {1 - 1.25f, 2.75f, 2.375f}));
    EXPECT_FLOAT_EQ((Vec3{3, 4, 12}.Length()), 13.0f);
    EXPECT_FLOAT_EQ(Vec3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    EXPECT_FLOAT_EQ(Vec3::DistanceSquared({1, 1, 1}, {4, 5, 1}), 25.0f);
    // Only x and y count: the z values 7 and -3 do not change the result. Swapping the directions,
    // as in the next line, flips the sign.
    EXPECT_FLOAT_EQ(Cross2D({1, 0, 7}, {0, 1, -3}), 1.0f);
    EXPECT_FLOAT_EQ(Cross2D({0, 1, 0}, {1, 0, 0}), -1.0f);
}

TEST(Vec3, NormalizeInPlaceAndNormalizedCopyAgree) {
    Vec3 v = {0, -3, 4};
    const Vec3 copy = v.Normalized();
    EXPECT_TRUE(Near(v, {0, -3, 4}));
    v.Normalize();
    // The length is 5, from 3 and 4, so the parts become -3/5 and 4/5.
    EXPECT_TRUE(Near(v, {0, -0.6f, 0.8f}));
    EXPECT_TRUE(Near(copy, v));
    // No zero check: callers guard.
    EXPECT_FALSE(std::isfinite(Vec3{0, 0, 0}.Normalized().x));
}

TEST(Vec3, NearlyEqualIncludesTheTolerance) {
    // The difference is exactly the tolerance, and 0.5 has no rounding error in binary, so this
    // tests the limit itself.
    EXPECT_TRUE(Vec3::NearlyEqual({1, 2, 3}, {1.5f, 2, 3}, 0.5f));
    EXPECT_FALSE(Vec3::NearlyEqual({1, 2, 3}, {1, 2, 3.75f}, 0.5f));
    EXPECT_FALSE(Vec3::NearlyEqual({1, 2, 3}, {1, 1.25f, 3}, 0.5f));
}

struct AngleCase {
    Vec3 a, b;
    float angle;
};

TEST(Vec3, AngleBetweenTable) {
    // A zero vector has no direction; the angle is defined as 0 on either side instead of dividing
    // by a zero length.
    const AngleCase cases[] = {
        {{0, 0, 0}, {1, 2, 3}, 0.0f},
        {{1, 2, 3}, {0, 0, 0}, 0.0f},
        {{1, 0, 0}, {-1, 0, 0}, Pi},
        {{2, 0, 0}, {0, 0, 5}, Pi / 2},
        {{1, 1, 0}, {1, 0, 0}, Pi / 4},
        // Parallel vectors whose rounded cosine passes 1 must not give NaN.
        {{0.1f, 0.2f, 0.3f}, {0.3f, 0.6f, 0.9f}, 0.0f},
    };
    for (const AngleCase& c : cases) {
        const float angle = Vec3::AngleBetween(c.a, c.b);
        // The arc cosine is steep near 1: a cosine one float step below 1, about 6e-8, already
        // gives an angle of about 3.5e-4, so the tolerance has to be wider than that.
        EXPECT_NEAR(angle, c.angle, 4e-4f) << c.a << " " << c.b;
    }
}

TEST(Vec3, CloserToPointSortsNearestFirst) {
    std::vector<Vec3> points = {{10, 0, 0}, {0, 2, 0}, {0, 0, -5}, {1, 0, 0}};
    // The distances from the origin are 10, 2, 5 and 1 before sorting.
    std::sort(points.begin(), points.end(), CloserToPoint{{0, 0, 0}});
    EXPECT_TRUE(Near(points[0], {1, 0, 0}));
    EXPECT_TRUE(Near(points[1], {0, 2, 0}));
    EXPECT_TRUE(Near(points[3], {10, 0, 0}));
    // Strict: equally distant points are not "closer".
    const CloserToPoint closer = {{0, 0, 0}};
    // std::sort requires this: a comparison that held both ways for equal distances would break
    // its ordering rules.
    EXPECT_FALSE(closer({1, 0, 0}, {0, -1, 0}));
}

}  // namespace
