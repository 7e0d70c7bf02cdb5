/*
 * Checks that TerrainSegmentShape::IntersectRay, which searches the tree made by BuildTree, finds
 * the very hit that a walk over all triangles finds. EveryTriangle is that walk, and RollingGround
 * supplies a shape full of ties, so the order in which equal hits are settled is tested too. A
 * shape needs its points and indices first, then BuildTree, then the valid flag before it can be
 * hit.
 */
#include "core/TriangleTests.h"
#include "world/terrain/TerrainSegmentShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

struct ReferenceHit {
    bool hit = false;
    Vec3 point{0, 0, 0}, normal{0, 0, 0};
    float t = 0.0f;
};

// Every triangle in order, the nearest kept and the earlier one on a tie.
ReferenceHit EveryTriangle(const TerrainSegmentShape& shape, const Ray& ray, bool skipBackFaces) {
    ReferenceHit nearest;
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const Vec3 v0 = shape.points[shape.indices[i]], v1 = shape.points[shape.indices[i + 1]],
                   v2 = shape.points[shape.indices[i + 2]];
        const Vec3 cross = Vec3::Cross(v1 - v0, v2 - v0);
        // A front face has its normal against the ray. The small negative limit also drops
        // triangles seen edge-on.
        if (skipBackFaces && Vec3::Dot(cross.Normalized(), ray.direction) > -1e-5f) {
            continue;
        }
        Vec3 at;
        float t;
        // The strict comparison is what lets the earlier triangle win a tie.
        if (IntersectRayTriangle(ray, v0, v1, v2, &at, &t) && (!nearest.hit || t < nearest.t)) {
            nearest = {true, at, cross.Normalized(), t};
        }
    }
    return nearest;
}

// Rolling ground of 40 by 40 cells a metre or two across, far from the origin as a level's land
// is; every triangle again at the end with the opposite winding, so that ties are everywhere.
TerrainSegmentShape RollingGround() {
    TerrainSegmentShape shape;
    constexpr int Cells = 40;
    const auto height = [](int column, int row) {
        return 300.0f + 4.0f * std::sin(0.3f * static_cast<float>(column)) * std::cos(0.2f * static_cast<float>(row));
    };
    for (int row = 0; row <= Cells; ++row) {
        for (int column = 0; column <= Cells; ++column) {
            shape.points.push_back({400.0f + 1.5f * static_cast<float>(column),
                                    -700.0f + 1.7f * static_cast<float>(row), height(column, row)});
        }
    }
    // A row holds Cells + 1 points. The highest index is 41 * 41 - 1 = 1680, which fits 16 bits.
    const auto corner = [](int column, int row) { return static_cast<uint16_t>(row * (Cells + 1) + column); };
    for (int row = 0; row < Cells; ++row) {
        for (int column = 0; column < Cells; ++column) {
            for (uint16_t i : {corner(column, row), corner(column + 1, row), corner(column + 1, row + 1),
                               corner(column, row), corner(column + 1, row + 1), corner(column, row + 1)}) {
                shape.indices.push_back(i);
            }
        }
    }
    // The length is taken before the loop because the list grows inside it; testing the live size
    // would never end.
    const std::size_t once = shape.indices.size();
    for (std::size_t i = 0; i < once; i += 3) {
        // Swapping the last two corners turns the normal round. The braces copy the three values
        // before the insertion, so a reallocation does no harm.
        shape.indices.insert(shape.indices.end(), {shape.indices[i], shape.indices[i + 2], shape.indices[i + 1]});
    }
    shape.BuildTree();
    shape.valid = true;
    return shape;
}

TEST(TriangleTree, FindsTheHitThatEveryTriangleInOrderFinds) {
    const TerrainSegmentShape shape = RollingGround();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(380.0f, 480.0f), along(-720.0f, -620.0f), up(290.0f, 320.0f),
        slope(-0.3f, 0.3f), unit(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 1200; ++i) {
        // The ground spans x 400 to 460, y -700 to -632 and z 296 to 304, so rays also start
        // beside it, above it and below it.
        const Vec3 origin = {across(random), along(random), up(random)};
        // Steep rays, nearly level sight lines, and exactly level or vertical ones.
        Vec3 direction = {unit(random), unit(random), i % 3 == 0 ? unit(random) : slope(random)};
        if (i % 17 == 0) {
            direction.z = 0.0f;
        } else if (i % 19 == 0) {
            direction = {0.0f, 0.0f, -1.0f};
        }
        // Every fifth direction is left without unit length, so the search may not rely on one.
        const Ray ray = {origin, i % 5 == 0 ? direction * 7.0f : direction.Normalized()};
        for (bool skipBackFaces : {false, true}) {
            const ReferenceHit expected = EveryTriangle(shape, ray, skipBackFaces);
            Vec3 point{0, 0, 0}, normal{0, 0, 0};
            ASSERT_EQ(expected.hit, shape.IntersectRay(ray, point, normal, skipBackFaces)) << i;
            if (!expected.hit) {
                continue;
            }
            ++hits;
            // The comparison is exact: the tree may only choose which triangles are tested, not
            // change the arithmetic of the hit.
            EXPECT_EQ(expected.point.x, point.x) << i;
            EXPECT_EQ(expected.point.y, point.y) << i;
            EXPECT_EQ(expected.point.z, point.z) << i;
            EXPECT_EQ(expected.normal.z, normal.z) << i;  // the winding that won the tie
            // Within reach the same hit is found; farther ones may be left out.
            const float reach = expected.t * (i % 2 == 0 ? 1.0f : 0.5f);
            const bool found = shape.IntersectRay(ray, point, normal, skipBackFaces, reach);
            if (reach == expected.t) {
                ASSERT_TRUE(found) << i;
                EXPECT_EQ(expected.point.x, point.x) << i;
            }
        }
    }
    // Without this the test would pass even if no ray met the ground. A ray can count twice, once
    // for each back face setting.
    EXPECT_GT(hits, 300);
}

TEST(TriangleTree, AnEmptyOrUnbuiltShapeIsNeverHit) {
    TerrainSegmentShape shape;
    Vec3 point, normal;
    EXPECT_FALSE(shape.IntersectRay({{0, 0, 10}, {0, 0, -1}}, point, normal, false));
    // Seen from above the corners run anticlockwise, so the triangle faces up and the downward ray
    // meets its front.
    shape.points = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    shape.indices = {0, 1, 2};
    shape.BuildTree();
    EXPECT_FALSE(shape.IntersectRay({{0, 0, 10}, {0, 0, -1}}, point, normal, false));  // not marked valid
    shape.valid = true;
    ASSERT_TRUE(shape.IntersectRay({{0, 0, 10}, {0, 0, -1}}, point, normal, true));
    EXPECT_EQ(0.0f, point.z);
    EXPECT_FALSE(shape.IntersectRay({{0, 0, -10}, {0, 0, 1}}, point, normal, true));  // from behind
}

}  // namespace
