/*
 * Checks the CPU side of immediate drawing: collecting vertices in a batch, and the colour and
 * corner arithmetic of sprite quads. A batch is opened with a kind, and each Vertex call stores a
 * position with the attributes current at that moment; Close empties it. The sprite tests call
 * free functions and share no state with the batch.
 */
#include <gtest/gtest.h>

#include "render/ImmediateBatch.h"
#include "render/SpriteQuad.h"

namespace {

TEST(ImmediateBatch, BeginIsIgnoredWhileOpenOrForAnUnknownKind) {
    ImmediateBatch batch;
    EXPECT_FALSE(batch.Begin(static_cast<PrimitiveKind>(4)));
    EXPECT_FALSE(batch.IsOpen());
    ASSERT_TRUE(batch.Begin(PrimitiveKind::Lines));
    batch.SetColour(0x11223344);
    batch.Vertex(1, 2, 3);
    // A refused Begin must leave the open batch alone: kind, vertex and colour are all checked
    // afterwards.
    EXPECT_FALSE(batch.Begin(PrimitiveKind::Triangles));
    EXPECT_EQ(batch.Kind(), PrimitiveKind::Lines);
    ASSERT_EQ(batch.Vertices().size(), 1u);
    EXPECT_EQ(batch.Vertices()[0].colour, 0x11223344u);
    batch.Close();
    EXPECT_FALSE(batch.IsOpen());
    EXPECT_TRUE(batch.Vertices().empty());
}

TEST(ImmediateBatch, PrimitiveCountsPerKind) {
    struct Case {
        PrimitiveKind kind;
        int vertices;
        uint32_t primitives;
    };
    // A fan gives vertices - 2, triangles a third and lines half, rounded down: 7 vertices make 2
    // triangles. The count is unsigned, so a fan of one vertex must give 0 and not wrap around.
    const Case cases[] = {
        {PrimitiveKind::TriangleFan, 5, 3}, {PrimitiveKind::TriangleFan, 2, 0}, {PrimitiveKind::TriangleFan, 1, 0},
        {PrimitiveKind::Triangles, 7, 2},   {PrimitiveKind::Triangles, 2, 0},   {PrimitiveKind::Lines, 1, 0},
        {PrimitiveKind::Lines, 5, 2},       {PrimitiveKind::Points, 3, 3},
    };
    for (const Case& c : cases) {
        ImmediateBatch batch;
        ASSERT_TRUE(batch.Begin(c.kind));
        for (int i = 0; i < c.vertices; ++i) batch.Vertex(static_cast<float>(i), 0, 0);
        EXPECT_EQ(batch.PrimitiveCount(), c.primitives) << static_cast<int>(c.kind) << " " << c.vertices;
    }
}

TEST(ImmediateBatch, BeginResetsTheCurrentAttributesAndVerticesCopyThem) {
    ImmediateBatch batch;
    // Set before Begin, so these values must be gone from the first vertex, which gets opaque
    // white and zeros.
    batch.SetColour(0x01020304);
    batch.SetNormal(1, 1, 1);
    batch.SetTexCoord(1, 2, 3, 4);
    ASSERT_TRUE(batch.Begin(PrimitiveKind::Points));
    batch.Vertex(0, 0, 0);
    batch.SetNormal(0, 0, 1);
    batch.SetTexCoord(0.5f, 0.25f, 0, 1);
    batch.SetColour(0xFF00FF00);
    batch.Vertex(4, 5, 6);
    const ImmediateVertex& first = batch.Vertices()[0];
    EXPECT_EQ(first.colour, 0xFFFFFFFFu);
    EXPECT_EQ(first.normal[2], 0.0f);
    EXPECT_EQ(first.texCoord[3], 0.0f);
    // Read after both vertices are stored; the first keeps its defaults although the attributes
    // changed before the second.
    const ImmediateVertex& second = batch.Vertices()[1];
    EXPECT_EQ(second.position[2], 6.0f);
    EXPECT_EQ(second.normal[2], 1.0f);
    EXPECT_EQ(second.texCoord[1], 0.25f);
    EXPECT_EQ(second.colour, 0xFF00FF00u);
}

TEST(ImmediateBatch, TheDeviceFormatMatchesTheVertexLayout) {
    // The device steps through the vertices by this stride, so any difference from the struct size
    // would misread every vertex after the first.
    EXPECT_EQ(Graphics::ImmediateVertexFormat().Stride(), static_cast<int32_t>(sizeof(ImmediateVertex)));
    EXPECT_EQ(Graphics::ImmediateVertexFormat().Elements()[2].type, VertexElementType::Color);
}

TEST(SpriteQuad, AlphaIsClampedAndTheRestStaysWhite) {
    EXPECT_EQ(AlphaWhite(1.5f), 0xFFFFFFFFu);
    EXPECT_EQ(AlphaWhite(-1.0f), 0x00FFFFFFu);
    // 0.5 * 255 = 127.5, cut down to 127, or 0x7F.
    EXPECT_EQ(AlphaWhite(0.5f), 0x7FFFFFFFu);
}

TEST(SpriteQuad, GradientCentreAveragesEachChannelRoundingDown) {
    // Blue is (0 + 4 + 0 + 1) / 4 = 1.25, giving 1. In the next line, red is 3 * 255 / 4 = 191.25,
    // giving 0xBF, with no carry into the neighbouring channels.
    EXPECT_EQ(AverageColour(0xFF000000, 0xFF000004, 0xFF000000, 0xFF000001), 0xFF000001u);
    EXPECT_EQ(AverageColour(0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00000000), 0x00BF0000u);
}

TEST(SpriteQuad, CornersOfStretchedAndTurnedQuads) {
    // The arguments are left, top, right and bottom, and every corner is shifted by 0.005. Corner
    // 0 is top-left and corner 2 bottom-right.
    const SpriteQuad rect = RectQuad(10, 20, 30, 60);
    EXPECT_FLOAT_EQ(rect.x[0], 10.005f);
    EXPECT_FLOAT_EQ(rect.y[0], 20.005f);
    EXPECT_FLOAT_EQ(rect.x[2], 30.005f);
    EXPECT_FLOAT_EQ(rect.y[2], 60.005f);
    EXPECT_FLOAT_EQ(rect.x[3], 10.005f);  // bottom-left
    EXPECT_FLOAT_EQ(rect.y[3], 60.005f);

    // Here the arguments are a centre, an angle and half sizes: 100 - 8 = 92 and 50 - 4 = 46. No
    // 0.005 shift is added.
    const SpriteQuad flat = RotatedQuad(100, 50, 0.0f, 8, 4);
    EXPECT_EQ(flat.x[0], 92.0f);
    EXPECT_EQ(flat.y[0], 46.0f);
    EXPECT_EQ(flat.x[2], 108.0f);
    EXPECT_EQ(flat.y[2], 54.0f);
    // A quarter turn takes the top-left corner (-8, -4) to (4, -8).
    const SpriteQuad turned = RotatedQuad(0, 0, 1.5707963f, 8, 4);
    // A tolerance is needed because the float angle is not exactly a quarter turn.
    EXPECT_NEAR(turned.x[0], 4.0f, 1e-5f);
    EXPECT_NEAR(turned.y[0], -8.0f, 1e-5f);
}

}  // namespace
