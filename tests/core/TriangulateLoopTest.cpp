#include "core/TriangulateLoop.h"

#include "tests/core/MathExpect.h"

#include <vector>

namespace {

float TotalArea(const std::vector<Triangle>& triangles) {
    float area = 0;
    for (const Triangle& t : triangles) {
        area += Vec3::Cross(t.vertex[1] - t.vertex[0], t.vertex[2] - t.vertex[0]).Length() / 2;
    }
    return area;
}

TEST(TriangulateLoop, SquareInOrder) {
    const std::vector<Vec3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::vector<Triangle> triangles;
    ASSERT_TRUE(TriangulateLoop(square, triangles));
    ASSERT_EQ(triangles.size(), 2u);
    EXPECT_NEAR(TotalArea(triangles), 1.0f, 1e-6f);
    // The fan takes (L[d], L[d + 2], L[d + 1]): winding reversed, normals down.
    EXPECT_TRUE(Near(triangles[0].vertex[1], {1, 1, 0}));
    EXPECT_TRUE(Near(triangles[0].normal, {0, 0, -1}));
    EXPECT_TRUE(Near(triangles[1].normal, {0, 0, -1}));
}

TEST(TriangulateLoop, ShuffledHexagonAppendsToTheList) {
    // The walk follows the smallest turn, so the order of the points in the list does not matter
    // beyond the first two.
    const std::vector<Vec3> hexagon = {{2, 0, 0},           {1, 1.7320508f, 0}, {-2, 0, 0}, {-1, -1.7320508f, 0},
                                       {-1, 1.7320508f, 0}, {1, -1.7320508f, 0}};
    std::vector<Triangle> triangles(1);
    ASSERT_TRUE(TriangulateLoop(hexagon, triangles));
    ASSERT_EQ(triangles.size(), 5u);
    EXPECT_NEAR(TotalArea(triangles), 6 * 1.7320508f, 1e-4f);
}

TEST(TriangulateLoop, TooFewPoints) {
    std::vector<Triangle> triangles;
    EXPECT_FALSE(TriangulateLoop({{0, 0, 0}, {1, 0, 0}}, triangles));
    EXPECT_FALSE(TriangulateLoop({{0, 0, 0}}, triangles));
    EXPECT_TRUE(triangles.empty());
}

}  // namespace
