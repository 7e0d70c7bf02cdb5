/*
 * Holds the fast terrain routines against slow, plain versions of the same rules. The binned
 * sampler and the terrain grids are compared with SampleMeshAt, which is handed every triangle,
 * and the vertex welding with PlainWeld, which searches all kept vertices. The inputs are random
 * but start from fixed seeds, and results must agree exactly. Two small cases with hand-worked
 * numbers then pin down the blending and the welding tolerance.
 */
#include "world/terrain/TerrainSampling.h"
#include "tests/world/terrain/SyntheticTerrain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// A land of random triangles: overlapping, at random heights, some standing on edge, so that which
// triangle a vertical ray meets first depends on index order.
TerrainGeometry RandomLand(unsigned seed, int triangles) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-40.0f, 60.0f), spread(-15.0f, 15.0f), unit(0.0f, 1.0f);
    TerrainGeometry land;
    for (int t = 0; t < triangles; ++t) {
        const float cx = coordinate(random), cy = coordinate(random), z = spread(random);
        for (int k = 0; k < 3; ++k) {
            const bool vertical = t % 7 == 0 && k == 2;
            const float x = vertical ? cx : cx + spread(random), y = vertical ? cy : cy + spread(random);
            land.vertices.push_back(
                {{x, y, z + spread(random) * 0.2f}, {unit(random), unit(random), 1.0f}, unit(random)});
            // Each triangle has three vertices of its own, so the cast to 16 bits limits a land to
            // 21845 triangles; the 300 used here need 900 indices.
            land.indices.push_back(static_cast<uint16_t>(land.vertices.size() - 1));
        }
    }
    return land;
}

// Comparing bytes demands equality to the last bit, and even 0.0 and -0.0 count as different. It
// also relies on TerrainVertex having no padding, whose bytes could differ between equal vertices.
bool SameVertex(const TerrainVertex& a, const TerrainVertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(TerrainSamplingTest, BinnedSamplingFindsTheFirstTriangleInIndexOrder) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const TerrainGeometry land = RandomLand(seed, 300);
        const TerrainMeshSampler sampler(land.vertices, land.indices);
        std::mt19937 random(seed + 100);
        // Corners reach from -55 to 75, so this range also yields points outside the whole land.
        std::uniform_real_distribution<float> coordinate(-60.0f, 80.0f);
        for (int i = 0; i < 3000; ++i) {
            const float x = coordinate(random), y = coordinate(random);
            TerrainVertex binned{}, plain{};
            const bool hitBinned = sampler.SampleDown(x, y, binned);
            const bool hitPlain = SampleMeshAt(land.vertices.data(), land.indices.data(),
                                               static_cast<int>(land.indices.size() / 3), DownRay(x, y), plain);
            ASSERT_EQ(hitPlain, hitBinned) << x << " " << y;
            if (hitPlain) {
                // Overlapping triangles carry different random values, so equal bytes show that
                // the same triangle answered.
                ASSERT_TRUE(SameVertex(plain, binned));
            }
        }
    }
}

TEST(TerrainSamplingTest, GridsMatchThePlainWalkOverEveryTriangle) {
    const TerrainGeometry land = RandomLand(7, 200);
    Terrain terrain(nullptr);
    std::vector<Vec3> points;
    for (const TerrainVertex& v : land.vertices) {
        points.push_back(v.position);
    }
    // BuildGrids is given no extent, so the bounds must be set first; the loop below reads them as
    // well.
    terrain.ComputeBounds(points);
    terrain.BuildGrids(land.vertices, land.indices);
    for (int iy = 0; iy < 256; iy += 3) {
        for (int ix = 0; ix < 256; ix += 3) {
            // The values are compared exactly, so the position must be computed as the grid's own
            // samples are. Column 255 lies one step short of the far edge.
            const float x = terrain.minX + static_cast<float>(ix) * terrain.width / 256;
            const float y = terrain.minY + static_cast<float>(iy) * terrain.depth / 256;
            TerrainVertex plain{};
            const std::size_t at = static_cast<std::size_t>(iy * 256 + ix);
            if (SampleMeshAt(land.vertices.data(), land.indices.data(), 200, DownRay(x, y), plain)) {
                ASSERT_EQ(plain.position.z, terrain.heightGrid[at]);
                ASSERT_EQ(plain.attribute, terrain.attributeGrid[at]);
            } else {
                ASSERT_EQ(0.0f, terrain.heightGrid[at]);
                ASSERT_EQ(1.0f, terrain.normalGrid[at].z);
            }
        }
    }
}

TEST(TerrainSamplingTest, SamplesBlendTheCornersByEdgeDistance) {
    TerrainGeometry land;
    land.vertices = {{{0, 0, 3}, {0, 0, 1}, 0.0f}, {{10, 0, 3}, {1, 0, 1}, 1.0f}, {{0, 10, 3}, {0, 0, 1}, 0.5f}};
    land.indices = {0, 1, 2};
    // At the incentre the three edge distances are equal: a third of each corner.
    const float r = (20.0f - std::sqrt(200.0f)) / 2.0f;
    TerrainVertex v;
    ASSERT_TRUE(SampleMeshAt(land.vertices.data(), land.indices.data(), 1, DownRay(r, r), v));
    EXPECT_NEAR(3.0f, v.position.z, 1e-4f);
    EXPECT_NEAR(0.5f, v.attribute, 1e-4f);
    EXPECT_NEAR(1.0f / 3.0f, v.normal.x, 1e-4f);  // not renormalised
    EXPECT_FALSE(SampleMeshAt(land.vertices.data(), land.indices.data(), 1, DownRay(11.0f, 11.0f), v));
}

// The welding rule walked as written: the newest matching kept vertex, searching backwards.
void PlainWeld(const std::vector<TerrainVertex>& in, std::vector<TerrainVertex>& out, std::vector<uint32_t>& remap) {
    const auto matches = [](const TerrainVertex& a, const TerrainVertex& b) {
        const auto within = [](Vec3 p, Vec3 q, float d) {
            return std::fabs(p.x - q.x) <= d && std::fabs(p.y - q.y) <= d && std::fabs(p.z - q.z) <= d;
        };
        // Position and normal differences may equal their limits, while the attribute difference
        // must stay below its own.
        return within(a.position, b.position, 0.0012f) && within(a.normal, b.normal, 0.005f) &&
               std::fabs(a.attribute - b.attribute) < 0.005f;
    };
    for (const TerrainVertex& v : in) {
        int match = -1;
        // Matching does not carry over from one vertex to the next, so the direction matters. With
        // x at 0, 0.002 and 0.001 the first two are both kept, the third matches either, and it
        // joins the newer one.
        for (int m = static_cast<int>(out.size()) - 1; m >= 0 && match < 0; --m) {
            match = matches(out[static_cast<std::size_t>(m)], v) ? m : -1;
        }
        if (match < 0) {
            match = static_cast<int>(out.size());
            // The first vertex of a group is kept unchanged; later matches are not averaged into
            // it.
            out.push_back(v);
        }
        remap.push_back(static_cast<uint32_t>(match));
    }
}

TEST(TerrainSamplingTest, WeldingMatchesTheBackwardSearch) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> jitter(-0.002f, 0.002f);
    std::uniform_int_distribution<int> cell(0, 6);
    std::vector<TerrainVertex> vertices;
    std::vector<uint32_t> indices;
    for (int i = 0; i < 2000; ++i) {
        // Cells are 0.004 apart and the jitter reaches 0.002 either way, so neighbouring clusters
        // touch and many vertices have several possible matches.
        const Vec3 p = {cell(random) * 0.004f + jitter(random), cell(random) * 0.004f + jitter(random), 0.0f};
        vertices.push_back({p, {0, 0, 1}, cell(random) < 3 ? 0.0f : 0.004f});
        // With each index equal to its position, the remapped indices can be compared directly
        // with PlainWeld's remap.
        indices.push_back(static_cast<uint32_t>(i));
    }
    std::vector<TerrainVertex> welded, plain;
    std::vector<uint32_t> remapped, remap;
    WeldTerrainVertices(vertices, indices, welded, remapped);
    PlainWeld(vertices, plain, remap);
    ASSERT_EQ(plain.size(), welded.size());
    EXPECT_EQ(remap, remapped);
}

TEST(TerrainSamplingTest, WeldingJoinsVerticesWithinTheTolerance) {
    const TerrainVertex a = {{1, 1, 1}, {0, 0, 1}, 0.3f};
    for (const auto& [offset, kept] : {std::pair<float, std::size_t>{0.001f, 1}, {0.002f, 2}}) {
        TerrainVertex b = a;
        b.position.x += offset;
        std::vector<TerrainVertex> out;
        std::vector<uint32_t> indices;
        WeldTerrainVertices({a, b, a}, {2, 1, 0}, out, indices);
        EXPECT_EQ(kept, out.size());
        // Index 0 refers to the third vertex, a copy of the first, so it must lead back to vertex
        // 0 even when b is kept between them.
        EXPECT_EQ(0u, indices[0]);
    }
}

}  // namespace
