/*
 * Checks the normal and weld routines on small vertex buffers, against hand-computed values or a
 * plain reference run on the same input. ChunkBuilder lays out the bytes, the routine under test
 * rewrites normals in place or fills output vectors, and the result is read back. Hand-made shapes
 * pin down single rules such as overwriting, tolerance and zero-area triangles; random meshes mix
 * them and are compared byte for byte.
 */
#include "model/NormalTools.h"
#include "model/Weld.h"
#include "tests/model/ChunkBuilder.h"
#include "tests/model/PlainGeometryReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// A NaN fails here too, because its comparison with the tolerance is false; the
// degenerate-triangle test relies on this.
void ExpectNear(Vec3 expected, Vec3 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-6f);
    EXPECT_NEAR(expected.y, actual.y, 1e-6f);
    EXPECT_NEAR(expected.z, actual.z, 1e-6f);
}

// A cube of 24 vertices: each face has its own four copies of its corners.
ChunkGeometry FaceCube(bool colourFormat) {
    ChunkBuilder b(colourFormat);
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 n = axes[axis] * side;
            const Vec3 u = axes[(axis + 1) % 3];
            // With v as n x u, u x v is n, so the corners run counter-clockwise seen from outside.
            // For n = +x, u is +y and v is +z.
            const Vec3 v = Vec3::Cross(n, u);
            // Read before the corners are added, so it indexes the face's first one: 0, 4, up to
            // 20.
            const uint16_t base = static_cast<uint16_t>(b.chunk.VertexCount());
            for (const Vec3 corner : {n - u - v, n + u - v, n + u + v, n - u + v}) {
                b.Vertex(corner, static_cast<float>(base));
            }
            b.Indices({base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3)});
        }
    }
    return b.chunk;
}

TEST(NormalTools, FlatQuadGetsOneFaceNormal) {
    ChunkGeometry quad = ChunkBuilder()
                             .Vertex({0, 0, 0})
                             .Vertex({1, 0, 0})
                             .Vertex({1, 1, 0})
                             .Vertex({0, 1, 0})
                             .Indices({0, 1, 2, 0, 2, 3})
                             .chunk;
    FaceNormals(quad);
    for (uint32_t v = 0; v < 4; ++v) {
        ExpectNear({0, 0, 1}, NormalOf(quad, v));
    }
}

TEST(NormalTools, SharedVertexKeepsTheLastTrianglesNormal) {
    // Vertex 0 is used by a triangle facing +z, then by one facing +y.
    ChunkGeometry chunk = ChunkBuilder()
                              .Vertex({0, 0, 0})
                              .Vertex({1, 0, 0})
                              .Vertex({0, 1, 0})
                              .Vertex({0, 0, 1})
                              .Indices({0, 1, 2, 0, 3, 1})
                              .chunk;
    FaceNormals(chunk);
    // (0, 0, 1) x (1, 0, 0) is +y, and the second triangle overwrites the first one's +z; an
    // average would give (0, 0.707, 0.707).
    ExpectNear({0, 1, 0}, NormalOf(chunk, 0));
    ExpectNear({0, 0, 1}, NormalOf(chunk, 2));
}

TEST(NormalTools, SmoothedCubeCornersPointAlongTheDiagonalInBothStrides) {
    for (const bool colourFormat : {false, true}) {
        ChunkGeometry cube = FaceCube(colourFormat);
        const std::vector<uint8_t> before = cube.vertices;
        SmoothNormals(cube);
        for (uint32_t v = 0; v < cube.VertexCount(); ++v) {
            const Vec3 p = PlainReference::At(cube, v, 0);
            // Three faces meet at each corner and add one axis each: at (1, 1, 1) the sum is (1,
            // 1, 1), which has the direction of the position itself.
            ExpectNear(p.Normalized(), NormalOf(cube, v));
            // Nothing but the normal changes: the tag after it (texture u or colour) survives.
            EXPECT_EQ(
                0, std::memcmp(&before[v * cube.stride + 24], &cube.vertices[v * cube.stride + 24], cube.stride - 24));
        }
    }
}

TEST(NormalTools, SmoothingToleranceIsInclusive) {
    // Two triangles facing +z and +x share their first corner up to an offset in x.
    struct Case {
        float offset;
        bool joined;
    };
    // At 0.00001 vertices 0 and 3 join and both get about (0.707, 0, 0.707); at 0.00002 they keep
    // (0, 0, 1) and (1, 0, 0).
    for (const Case c : {Case{0.00001f, true}, Case{0.00002f, false}}) {
        ChunkGeometry chunk = ChunkBuilder()
                                  .Vertex({0, 0, 0})
                                  .Vertex({1, 0, 0})
                                  .Vertex({0, 1, 0})
                                  .Vertex({c.offset, 0, 0})
                                  .Vertex({c.offset, 1, 0})
                                  .Vertex({c.offset, 0, 1})
                                  .Indices({0, 1, 2, 3, 4, 5})
                                  .chunk;
        SmoothNormals(chunk);
        const Vec3 expected = c.joined ? Vec3{1, 0, 1}.Normalized() : Vec3{0, 0, 1};
        ExpectNear(expected, NormalOf(chunk, 0));
        EXPECT_EQ(c.joined, NormalOf(chunk, 0).x == NormalOf(chunk, 3).x) << c.offset;
    }
}

TEST(NormalTools, NormalsFromCentroidPointOutward) {
    // The positions average to the origin, so each normal is the vertex's own direction. Without
    // indices, the result must come from the positions alone.
    ChunkGeometry chunk =
        ChunkBuilder().Vertex({2, 0, 0}).Vertex({0, 2, 0}).Vertex({-2, 0, 0}).Vertex({0, -2, 0}).chunk;
    NormalsFromCentroid(chunk);
    ExpectNear({1, 0, 0}, NormalOf(chunk, 0));
    ExpectNear({0, -1, 0}, NormalOf(chunk, 3));
}

// Both the triangle's cross product and the offsets from the centroid are zero here, and dividing
// by such a length would give NaN.
TEST(NormalTools, DegenerateTrianglesGiveZeroNormalsNotNaN) {
    ChunkGeometry chunk = ChunkBuilder().Vertex({1, 1, 1}).Vertex({1, 1, 1}).Vertex({1, 1, 1}).Indices({0, 1, 2}).chunk;
    SmoothNormals(chunk);
    ExpectNear({0, 0, 0}, NormalOf(chunk, 0));
    NormalsFromCentroid(chunk);
    ExpectNear({0, 0, 0}, NormalOf(chunk, 2));
}

// Random meshes on a coarse grid with jitters around the tolerance, so that groups form, split and
// overlap non-transitively.
ChunkGeometry RandomMesh(std::mt19937& random, uint32_t vertexCount, bool colourFormat) {
    std::uniform_int_distribution<int> cell(0, 3);
    std::uniform_int_distribution<int> jitter(0, 4);
    // The upper bound is inclusive, hence the minus one; vertexCount must be at least 1.
    std::uniform_int_distribution<int> vertex(0, static_cast<int>(vertexCount) - 1);
    ChunkBuilder b(colourFormat);
    for (uint32_t v = 0; v < vertexCount; ++v) {
        // Steps 0, 2 and 4 shift x by 0, 0.00001 and 0.00002: each neighbour is about at the
        // tolerance, the outer pair beyond it. Cells lie 0.5 apart and never join.
        const float j = static_cast<float>(jitter(random)) * 0.000005f;
        b.Vertex({cell(random) * 0.5f + j, cell(random) * 0.5f, cell(random) * 0.5f - j},
                 static_cast<float>(cell(random)));
    }
    // Corners are drawn independently, so a triangle may name a vertex twice and have no area.
    for (uint32_t t = 0; t < vertexCount; ++t) {
        b.Indices({uint16_t(vertex(random)), uint16_t(vertex(random)), uint16_t(vertex(random))});
    }
    return b.chunk;
}

TEST(NormalTools, SmoothingMatchesThePlainScanExactly) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        ChunkGeometry fast = RandomMesh(random, 8 + round * 3, round % 2 == 1);
        ChunkGeometry plain = fast;
        SmoothNormals(fast);
        PlainReference::SmoothNormals(plain);
        for (uint32_t v = 0; v < fast.VertexCount(); ++v) {
            // Comparing bytes makes the order of additions matter, as float sums taken in another
            // order can round differently.
            ASSERT_EQ(0, std::memcmp(&plain.vertices[v * fast.stride], &fast.vertices[v * fast.stride], fast.stride))
                << "round " << round << " vertex " << v << " plain " << NormalOf(plain, v).x << " fast "
                << NormalOf(fast, v).x;
        }
    }
}

TEST(Weld, MatchesThePlainProcedureExactly) {
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        const ChunkGeometry mesh = RandomMesh(random, 6 + round * 2, round % 2 == 1);
        std::vector<uint16_t> indices = mesh.indices;
        indices.push_back(static_cast<uint16_t>(mesh.VertexCount() + 3));  // names no vertex: kept as it is
        std::vector<uint16_t> fastIndices, plainIndices;
        std::vector<uint8_t> fastVertices, plainVertices;
        WeldVertices(mesh.vertices.data(), mesh.VertexCount(), mesh.stride, indices.data(), indices.size(), fastIndices,
                     fastVertices);
        PlainReference::Weld(mesh.vertices.data(), mesh.VertexCount(), mesh.stride, mesh.stride, indices.data(),
                             indices.size(), plainIndices, plainVertices);
        ASSERT_EQ(plainVertices, fastVertices);
        ASSERT_EQ(plainIndices, fastIndices);

        std::vector<Vec3> points;
        std::vector<uint16_t> pointIndices;
        WeldPoints(mesh.vertices.data(), mesh.VertexCount(), mesh.stride, indices.data(), indices.size(), points,
                   pointIndices);
        // Only the 12 position bytes count now, so vertices that differ just in normal or tag
        // merge.
        PlainReference::Weld(mesh.vertices.data(), mesh.VertexCount(), mesh.stride, 12, indices.data(), indices.size(),
                             plainIndices, plainVertices);
        // Sizes come first because the comparison below reads that many bytes from both.
        ASSERT_EQ(plainVertices.size(), points.size() * 12);
        EXPECT_EQ(0, std::memcmp(plainVertices.data(), points.data(), plainVertices.size()));
        ASSERT_EQ(plainIndices, pointIndices);
    }
}

TEST(Weld, KeepsVerticesThatDifferInAnyByte) {
    // Corners repeated with different normals or texture coordinates stay apart; exact repeats merge.
    const ChunkGeometry cube = FaceCube(false);
    std::vector<uint16_t> indices;
    std::vector<uint8_t> vertices;
    ChunkGeometry smoothed = cube;
    FaceNormals(smoothed);
    WeldVertices(smoothed.vertices.data(), 24, 32, smoothed.indices.data(), smoothed.indices.size(), indices, vertices);
    EXPECT_EQ(24u * 32u, vertices.size());
    EXPECT_EQ(smoothed.indices, indices);

    ChunkGeometry repeated = ChunkBuilder()
                                 .Vertex({0, 0, 0})
                                 .Vertex({1, 0, 0})
                                 .Vertex({0, 0, 0})
                                 .Vertex({1, 0, 0}, 0.5f)
                                 .Indices({0, 1, 2, 2, 3, 1})
                                 .chunk;
    // Vertices 0 and 2 are identical and merge; 1 and 3 differ in the tag. Kept vertices 0, 1 and
    // 3 become 0, 1 and 2, so index 3 turns into 2. The outputs still hold the cube's data, so the
    // call must replace it.
    WeldVertices(repeated.vertices.data(), 4, 32, repeated.indices.data(), 6, indices, vertices);
    EXPECT_EQ(3u * 32u, vertices.size());
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 0, 0, 2, 1}), indices);
}

}  // namespace
