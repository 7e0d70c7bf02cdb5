/*
 * Packs small vertex buffers by hand, runs AppendVertexNormals over them with a format and a
 * matrix, and compares the points and normals it appends with worked results. The first test
 * varies the order and number of elements and the stride, so offsets have to come from the format.
 * The second gives formats that cannot supply both values, for which the output vector must stay
 * empty.
 */
#include "tools/VertexNormals.h"
#include "render/VertexFormat.h"
#include "tests/core/MathExpect.h"

#include <cstring>

namespace {

// Vertices of the given layout, each vertex's floats in a row, padded to the stride.
std::vector<uint8_t> Pack(const std::vector<std::vector<float>>& rows, int32_t stride) {
    // Bytes that no row covers keep the 0xCD filler, so a read at a wrong offset gives an odd
    // value instead of a believable zero. A row must fit in the stride, because the copy does not
    // check it.
    std::vector<uint8_t> bytes(rows.size() * static_cast<std::size_t>(stride), 0xCD);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::memcpy(bytes.data() + i * static_cast<std::size_t>(stride), rows[i].data(),
                    rows[i].size() * sizeof(float));
    }
    return bytes;
}

constexpr VertexElement Position{VertexElementType::Float3, VertexUsage::Position};
constexpr VertexElement Normal{VertexElementType::Float3, VertexUsage::Normal};
constexpr VertexElement Colour{VertexElementType::Color, VertexUsage::Color};
constexpr VertexElement Uv{VertexElementType::Float2, VertexUsage::TexCoord};

TEST(VertexNormalsTest, VerticesAreReadAtTheStrideAndOffsetsOfTheirFormat) {
    struct Case {
        VertexFormat format;
        int32_t stride;
        std::vector<std::vector<float>> rows;  // laid out as the format says
    };
    // A colour fills four bytes, as one float does, so its bits can ride in a row of floats;
    // memcpy keeps the pattern where a conversion would change it.
    float colourBits;
    const uint32_t white = 0xFFFFFFFF;
    std::memcpy(&colourBits, &white, sizeof colourBits);
    const Case cases[] = {
        {{Position, Normal, Uv}, 32, {{1, 2, 3, 0, 0, 1, 0.5f, 0.5f}, {4, 5, 6, 1, 0, 0, 0, 0}}},
        {{Position, Normal, Colour, Uv, Uv}, 44, {{1, 2, 3, 0, 0, 1, colourBits, 0, 0, 0, 0}, {4, 5, 6, 1, 0, 0}}},
        {{Position, Colour, Normal}, 28, {{1, 2, 3, colourBits, 0, 0, 1}, {4, 5, 6, colourBits, 1, 0, 0}}},
    };
    // A quarter turn about z, then 10 along x: (1, 2, 3) turns to (-2, 1, 3) and lands at (8, 1,
    // 3). Normals take the turn without the shift, so (1, 0, 0) becomes (0, 1, 0).
    const Matrix4 m =
        Matrix4::FromRotationAndTranslation(Matrix3::FromColumns({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), {10, 0, 0});
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = Pack(c.rows, c.stride);
        std::vector<PointNormal> out;
        AppendVertexNormals(bytes.data(), 2, c.stride, c.format, m, out);
        ASSERT_EQ(out.size(), 2u) << c.stride;
        EXPECT_TRUE(Near(out[0].position, {8, 1, 3}));
        EXPECT_TRUE(Near(out[0].normal, {0, 0, 1}));
        EXPECT_TRUE(Near(out[1].position, {5, 4, 6}));
        EXPECT_TRUE(Near(out[1].normal, {0, 1, 0}));
    }
}

TEST(VertexNormalsTest, AFormatWithoutPositionOrNormalOrRoomForThemGivesNothing) {
    const std::vector<uint8_t> bytes(64, 0);
    const Matrix4 m = Matrix4::Identity();
    // The first format has no normal and the second no position. The third has both, but they need
    // 24 bytes and the normal would run past the 16 of the stride.
    const std::pair<VertexFormat, int32_t> cases[] = {
        {{Position, Uv}, 20}, {{Normal, Colour}, 16}, {{Position, Normal}, 16}};
    for (const auto& [format, stride] : cases) {
        std::vector<PointNormal> out;
        AppendVertexNormals(bytes.data(), 2, stride, format, m, out);
        EXPECT_TRUE(out.empty()) << stride;
    }
}

}  // namespace
