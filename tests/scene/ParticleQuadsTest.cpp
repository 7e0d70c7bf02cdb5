/*
 * Checks the camera-facing quad built for a particle: corner positions, texture coordinates,
 * indices and the faded colour. The corners are laid out along the view's right and up directions,
 * which UpdateViewBasis keeps as shared state, so each test starts from a known basis and puts it
 * back afterwards.
 */
#include "scene/ParticleQuads.h"
#include "core/MathConstants.h"
#include "scene/ViewBasis.h"

#include <gtest/gtest.h>

namespace {

// The basis every test starts from: looking along +X, right +Y, up +Z.
class ParticleQuads : public ::testing::Test {
protected:
    void SetUp() override { UpdateViewBasis({0, 0, 0}, {1, 0, 0}); }
    void TearDown() override { UpdateViewBasis({0, 0, 0}, {1, 0, 0}); }

    void Build(Vec3 position, float t, float scale, float rotation) {
        // The 8 is the number of the quad's first vertex, so the six indices have to run from 8 to
        // 11 and not from 0.
        BuildParticleQuad(vertices, indices, 8, position, {1, 1, 1, 1}, {0, 0, 0, 0}, t, scale, rotation);
    }
    Vec3 Corner(int i) const { return {vertices[i].x, vertices[i].y, vertices[i].z}; }

    QuadVertex vertices[4] = {};
    uint16_t indices[6] = {};
};

TEST_F(ParticleQuads, CornersFaceTheCameraTurnedAndScaled) {
    struct Case {
        const char* name;
        float scale, rotation;
        Vec3 corners[4];  // up-left, up-right, down-right, down-left as the texture lies
    };
    const Case cases[] = {
        {"unit", 1.0f, 0.0f, {{5, 0, 1}, {5, 2, 1}, {5, 2, -1}, {5, 0, -1}}},
        {"scaled", 0.5f, 0.0f, {{5, 0.5f, 0.5f}, {5, 1.5f, 0.5f}, {5, 1.5f, -0.5f}, {5, 0.5f, -0.5f}}},
        // A quarter turn brings the picture's top edge to the right side of the screen.
        {"quarter turn", 1.0f, HalfPi, {{5, 2, 1}, {5, 2, -1}, {5, 0, -1}, {5, 0, 1}}},
    };
    for (const Case& c : cases) {
        // The scale is half the side: around y = 1, scale 0.5 reaches from 0.5 to 1.5. After the
        // quarter turn, corner 0 lies where corner 1 was.
        Build({5, 1, 0}, 1.0f, c.scale, c.rotation);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Vec3::NearlyEqual(Corner(i), c.corners[i], 1e-5f)) << c.name << i;
    }
    // The vertices still hold the quarter turn, so this also shows that texture coordinates stay
    // with their corners and the picture turns with the quad.
    const float u[4] = {0, 1, 1, 0};
    const float v[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vertices[i].u, u[i]);
        EXPECT_EQ(vertices[i].v, v[i]);
    }
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + 6), (std::vector<uint16_t>{8, 9, 10, 8, 10, 11}));
}

TEST_F(ParticleQuads, TheBasisFollowsTheCameraAndKeepsItselfLookingStraightDown) {
    // The direction is normalised: a target three units away still gives a forward of length 1.
    UpdateViewBasis({0, 0, 0}, {0, 3, 0});
    EXPECT_TRUE(Vec3::NearlyEqual(GetViewForward(), {0, 1, 0}, 1e-6f));
    EXPECT_TRUE(Vec3::NearlyEqual(GetViewRight(), {-1, 0, 0}, 1e-6f));
    EXPECT_TRUE(Vec3::NearlyEqual(GetViewUp(), {0, 0, 1}, 1e-6f));
    // Looking straight down, forward is parallel to the Z axis and gives no sideways direction, so
    // the right vector of the previous call has to remain.
    UpdateViewBasis({0, 0, 10}, {0, 0, 0});
    EXPECT_TRUE(Vec3::NearlyEqual(GetViewRight(), {-1, 0, 0}, 1e-6f));
}

TEST_F(ParticleQuads, ColourFadesFromDeathToBirthWithTheLifeFraction) {
    const ColorRGBA birth = {1.0f, 0.5f, 0.0f, 1.0f};
    const ColorRGBA death = {0.0f, 0.5f, 1.0f, 0.0f};
    struct Case {
        float t;
        PackedColor expected;
    };
    const Case cases[] = {
        {0.0f, PackColor(0.0f, 0.5f, 1.0f, 0.0f)},
        {1.0f, PackColor(1.0f, 0.5f, 0.0f, 1.0f)},
        {0.5f, PackColor(0.5f, 0.5f, 0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        BuildParticleQuad(vertices, indices, 0, {0, 0, 0}, birth, death, c.t, 1.0f, 0.0f);
        for (const QuadVertex& vertex : vertices) EXPECT_EQ(vertex.colour, c.expected) << c.t;
    }
    // Truncated, not rounded: 0.5 x 255 = 127.5 gives 127.
    EXPECT_EQ((vertices[0].colour >> 8) & 0xFFu, 127u);
}

}  // namespace
