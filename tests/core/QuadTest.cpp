/*
 * Checks the operations on a four-cornered quad: moving it, reading and setting its heading, and
 * stretching it to a point. The changing calls work on the quad in place, so each test builds its
 * own and then reads the corners, centre or heading back.
 */
#include "core/Quad.h"
#include "core/MathConstants.h"

#include "tests/core/MathExpect.h"

#include <cmath>

namespace {

// A 4 by 2 rectangle centred on (1, 1, 3); the edge c1 -> c0 points along +x.
Quad Rectangle() { return {{{3, 0, 3}, {-1, 0, 3}, {-1, 2, 3}, {3, 2, 3}}}; }

TEST(Quad, CenterAndMoveTo) {
    Quad quad = {{{0, 0, 0}, {2, 0, 1}, {2, 2, 2}, {0, 2, 5}}};
    EXPECT_TRUE(Near(Quad::Center(quad), {1, 1, 2}));
    Quad::MoveTo(quad, {10, 20, 7});
    EXPECT_TRUE(Near(Quad::Center(quad), {10, 20, 7}));
    // Flattened to the target's height.
    for (Vec3 c : quad.corner) {
        EXPECT_FLOAT_EQ(c.z, 7.0f);
    }
    // The centre moves from (1, 1) to (10, 20), so corner 0 shifts by (9, 19) from the origin.
    EXPECT_TRUE(Near(quad.corner[0], {9, 19, 7}));
}

struct HeadingCase {
    const char* name;
    Vec3 edge;  // c0 - c1
    float heading;
};

// Headings grow clockwise seen from above, so +y gives -Pi / 2, and -x must come out as +Pi rather
// than -Pi. The slightly tilted edge measures about 0.0009, far more than the tolerance, so it
// passes only if small angles are snapped to 0.
TEST(Quad, HeadingTable) {
    const HeadingCase cases[] = {
        {"+x", {1, 0, 0}, 0},
        {"+y", {0, 1, 0}, -Pi / 2},
        {"-y", {0, -1, 0}, Pi / 2},
        {"-x", {-1, 0, 0}, Pi},
        {"within 0.001 of +x", {1, 0.0009f, 0}, 0},
        {"diagonal", {1, 1, 0}, -Pi / 4},
    };
    for (const HeadingCase& c : cases) {
        const Quad quad = {{c.edge, {0, 0, 0}, {0, 1, 0}, c.edge + Vec3{0, 1, 0}}};
        EXPECT_NEAR(Quad::Heading(quad), c.heading, 1e-5f) << c.name;
    }
}

TEST(Quad, SetHeadingTurnsAboutTheCenter) {
    // The angles stay short of a half turn, where the heading would jump between Pi and -Pi. The
    // unchanged side lengths 4 and 2 show a turn without scaling.
    for (float angle : {-3.0f, -Pi / 2, -0.5f, 0.3f, Pi / 2, 3.0f}) {
        Quad quad = Rectangle();
        Quad::SetHeading(quad, angle);
        EXPECT_NEAR(Quad::Heading(quad), angle, 1e-4f) << angle;
        EXPECT_TRUE(Near(Quad::Center(quad), {1, 1, 3}, 1e-5f)) << angle;
        EXPECT_NEAR(Vec3::Distance(quad.corner[0], quad.corner[1]), 4.0f, 1e-5f) << angle;
        EXPECT_NEAR(Vec3::Distance(quad.corner[1], quad.corner[2]), 2.0f, 1e-5f) << angle;
    }
}

TEST(Quad, StretchToMovesCornerZeroOntoThePoint) {
    // Each step reads the corners as already updated, so the far side moves too (x -1 to -2).
    Quad quad = Rectangle();
    // The result is still an axis-aligned rectangle, now 7 by 4.
    Quad::StretchTo(quad, {5, 4, 3});
    EXPECT_TRUE(Near(quad.corner[0], {5, 4, 3}));
    EXPECT_TRUE(Near(quad.corner[1], {-2, 4, 3}));
    EXPECT_TRUE(Near(quad.corner[2], {-2, 0, 3}));
    EXPECT_TRUE(Near(quad.corner[3], {5, 0, 3}));
}

}  // namespace
