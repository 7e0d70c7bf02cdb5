/*
 * Checks that a pixel rectangle, given as origin and size, fills clip space, by projecting its
 * corners and centre.
 */
#include "render/Projection2D.h"

#include <gtest/gtest.h>

namespace {

// Row vector times the device-layout matrix, as the device applies it.
void Project(const float m[16], float x, float y, float z, float out[4]) {
    // The translation sits in elements 12 to 14, the last row.
    for (int column = 0; column < 4; ++column)
        out[column] = x * m[column] + y * m[4 + column] + z * m[8 + column] + m[12 + column];
}

TEST(Projection2D, RectangleCornersMapToClipCorners) {
    float m[16];
    BuildPixelProjection(100, 50, 200, 100, m);
    float p[4];
    Project(m, 100, 50, 0, p);
    EXPECT_FLOAT_EQ(p[0], -1);
    EXPECT_FLOAT_EQ(p[1], 1);
    EXPECT_FLOAT_EQ(p[2], 0);
    EXPECT_FLOAT_EQ(p[3], 1);
    // The far corner is origin plus size: (100 + 200, 50 + 100). Y flips, so the bottom edge gives
    // -1.
    Project(m, 300, 150, 0, p);
    EXPECT_FLOAT_EQ(p[0], 1);
    EXPECT_FLOAT_EQ(p[1], -1);
    Project(m, 200, 100, 0, p);
    EXPECT_NEAR(p[0], 0, 1e-6);
    EXPECT_NEAR(p[1], 0, 1e-6);
    EXPECT_FLOAT_EQ(m[10], -1);
    EXPECT_FLOAT_EQ(m[15], 1);
}

}  // namespace
