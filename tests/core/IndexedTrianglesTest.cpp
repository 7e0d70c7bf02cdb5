/*
 * Checks the build that turns loose triangles into shared vertices, three indices per triangle and
 * one normal each. Two small meshes pin the welding rules by hand. The last test then compares
 * Build with PlainBuild, a linear search that serves as the reference, on random clustered points,
 * with Same deciding whether the two meshes agree.
 */
#include "core/IndexedTriangles.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// The weld as plainly stated: every point of a later triangle searches all vertices so far.
IndexedTriangles PlainBuild(const std::vector<Triangle>& triangles) {
    IndexedTriangles out;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        for (Vec3 p : triangles[t].vertex) {
            int32_t found = -1;
            // The t > 0 test keeps the points of the first triangle apart even when they are
            // equal. Stopping at the first hit makes the lowest index win, and a later triangle
            // can also weld to its own earlier points.
            for (std::size_t v = 0; t > 0 && v < out.vertices.size() && found < 0; ++v) {
                if (Vec3::NearlyEqual(out.vertices[v], p, IndexedTriangles::WeldTolerance)) {
                    found = static_cast<int32_t>(v);
                }
            }
            if (found < 0) {
                out.vertices.push_back(p);
                found = static_cast<int32_t>(out.vertices.size() - 1);
            }
            out.indices.push_back(found);
        }
        out.normals.push_back(triangles[t].normal);
    }
    return out;
}

bool Same(const IndexedTriangles& a, const IndexedTriangles& b) {
    if (a.indices != b.indices || a.vertices.size() != b.vertices.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        // Comparing bytes lets a NaN vertex equal its copy, which == would refuse. It also demands
        // that the very same point was kept, not merely a near one.
        if (std::memcmp(&a.vertices[i], &b.vertices[i], sizeof(Vec3)) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(IndexedTrianglesTest, WeldsWithinTheToleranceOnly) {
    const std::vector<Triangle> triangles = {
        {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1}},
        {{{0.000005f, 0.000005f, 0.000005f}, {1.00002f, 0, 0}, {0, 1, 0}}, {0, 0, 2}},
    };
    IndexedTriangles mesh;
    IndexedTriangles::Build(mesh, triangles);
    // The fourth point is 0.000005 off on each axis and welds to vertex 0; the fifth is 0.00002
    // off on x and becomes vertex 3.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 0, 3, 2}), mesh.indices);
    EXPECT_EQ(4u, mesh.vertices.size());
    EXPECT_EQ(2.0f, mesh.normals[1].z);
}

TEST(IndexedTrianglesTest, TheFirstTriangleIsNeverWelded) {
    IndexedTriangles mesh;
    IndexedTriangles::Build(mesh,
                            {{{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 0, 1}}, {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {}}});
    // The first triangle keeps its duplicate as vertices 0 and 1. Later, (0, 0, 0) takes the lower
    // index 0, (1, 0, 0) takes 2, and only (2, 0, 0) is new.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 0, 2, 3}), mesh.indices);
}

TEST(IndexedTrianglesTest, MatchesThePlainWeldOnClusteredPoints) {
    // Points on a coarse grid with jitter around the tolerance, across cell borders, plus odd values.
    SeedGameRandom(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<Triangle> triangles;
        for (int t = 0; t < 60; ++t) {
            Triangle triangle{};
            for (Vec3& p : triangle.vertex) {
                const auto coordinate = [] {
                    // Five steps per axis make 125 grid points for the 180 corners of a round, so
                    // some must share one. The jitter of up to 0.00002 each way then decides
                    // whether they weld.
                    const float base = static_cast<float>(GameRandom() % 5) * 0.01f - 0.02f;
                    return base + (RandomFloat() - 0.5f) * 0.00004f;
                };
                p = {coordinate(), coordinate(), coordinate()};
            }
            triangles.push_back(triangle);
        }
        // NaN and 1e30 have no valid integer cell number, yet the result must still match the
        // plain search, including for the equal pair of huge points.
        triangles[5].vertex[1] = {NAN, 0, 0};
        triangles[9].vertex[2] = {1e30f, -1e30f, 0};
        triangles[11].vertex[0] = {1e30f, -1e30f, 0};
        IndexedTriangles fast;
        IndexedTriangles::Build(fast, triangles);
        EXPECT_TRUE(Same(PlainBuild(triangles), fast)) << round;
    }
}
