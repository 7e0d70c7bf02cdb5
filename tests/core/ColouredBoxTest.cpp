#include "core/ColouredBox.h"

#include "tests/core/MathExpect.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using Key = std::tuple<float, float, float>;

TEST(ColouredBox, TwelveTrianglesOverEightCornersWithOneColourEach) {
    const auto vertices = ColouredBoxVertices({1, 2, 3}, 2, Matrix4::Identity());
    std::map<Key, Vec3> colourOf;
    std::map<Key, int> uses;
    Vec3 lo = {1e9f, 1e9f, 1e9f};
    Vec3 hi = {-1e9f, -1e9f, -1e9f};
    for (const ColouredVertex& v : vertices) {
        const Key key = {v.position.x, v.position.y, v.position.z};
        if (colourOf.count(key)) {
            EXPECT_TRUE(Near(colourOf[key], v.colour)) << v.position;
        }
        colourOf[key] = v.colour;
        ++uses[key];
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    EXPECT_EQ(colourOf.size(), 8u);
    EXPECT_TRUE(Near(lo, {1, 2, 3}));
    EXPECT_TRUE(Near(hi, {3, 4, 5}));
    EXPECT_TRUE(Near(colourOf[Key{1, 2, 3}], {1, 0, 0}));  // corner 0: the origin, red
    EXPECT_TRUE(Near(colourOf[Key{3, 2, 3}], {0, 1, 0}));  // corner 1: + X, green
    EXPECT_TRUE(Near(colourOf[Key{1, 4, 3}], {0, 0, 1}));  // corner 2: + Y, blue
    EXPECT_TRUE(Near(colourOf[Key{3, 4, 3}], {1, 0, 0}));  // corner 3: + X + Y, red again

    // Every face is covered: the triangles' areas add up to the surface of the 2-unit cube.
    float area = 0;
    for (int t = 0; t < 12; ++t) {
        const Vec3 a = vertices[t * 3].position;
        area += Vec3::Cross(vertices[t * 3 + 1].position - a, vertices[t * 3 + 2].position - a).Length() / 2;
    }
    EXPECT_FLOAT_EQ(area, 24.0f);
}

TEST(ColouredBox, AxesTakeTheMatrixTranslationAlong) {
    Matrix4 m = Matrix4::Identity();
    m.m[3] = 1;  // the images of the unit axes include the translation
    const auto vertices = ColouredBoxVertices({0, 0, 0}, 1, m);
    bool found = false;
    for (const ColouredVertex& v : vertices) {
        found = found || Vec3::NearlyEqual(v.position, {2, 0, 0}, 1e-6f);  // corner 1: (1, 0, 0) + (1, 0, 0)
    }
    EXPECT_TRUE(found);
}

}  // namespace
