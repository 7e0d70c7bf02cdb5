#include "core/TriangleClip.h"

#include "tests/core/MathExpect.h"

#include <vector>

namespace {

const Triangle kTriangle = {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, {0, 0, 1}};

float Area(const Triangle& t) { return Vec3::Cross(t.vertex[1] - t.vertex[0], t.vertex[2] - t.vertex[0]).Length() / 2; }

struct ClipCase {
    const char* name;
    Plane plane;
    int count;
    float area;
};

TEST(TriangleClip, ByPlaneTable) {
    const ClipCase cases[] = {
        {"all behind", {{1, 0, 0}, -5}, 0, 0},
        {"all in front", {{1, 0, 0}, 1}, 1, 8},
        {"one in front (x > 2)", {{1, 0, 0}, -2}, 1, 2},
        {"two in front (x < 2)", {{-1, 0, 0}, 2}, 2, 6},
        {"one in front (y > 2)", {{0, 1, 0}, -2}, 1, 2},
        {"one in front (x + y < 2)", {{-0.70710678f, -0.70710678f, 0}, 1.41421356f}, 1, 2},
        // Vertices on the plane count as behind.
        {"only an edge on it", {{-1, 0, 0}, 0}, 0, 0},
    };
    for (const ClipCase& c : cases) {
        Triangle out[2];
        const int count = ClipTriangleByPlane(kTriangle, c.plane, out);
        ASSERT_EQ(count, c.count) << c.name;
        float area = 0;
        for (int i = 0; i < count; ++i) {
            area += Area(out[i]);
            // Winding kept: the pieces face the way the triangle does.
            const Vec3 n = Vec3::Cross(out[i].vertex[1] - out[i].vertex[0], out[i].vertex[2] - out[i].vertex[0]);
            EXPECT_GE(n.z, 0.0f) << c.name;
            for (Vec3 v : out[i].vertex) {
                EXPECT_GE(Vec3::Dot(c.plane.normal, v) + c.plane.d, -1e-5f) << c.name;
            }
        }
        EXPECT_NEAR(area, c.area, 1e-4f) << c.name;
    }
}

TEST(TriangleClip, VertexOnThePlaneWithTwoInFrontGivesADegeneratePiece) {
    // The plane x = 0 holds V0 (which counts as behind); V1 and V2 are in front.
    const Triangle t = {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, {0, 0, 1}};
    Triangle out[2];
    ASSERT_EQ(ClipTriangleByPlane(t, {{1, 0, 0}, 0}, out), 2);  // V0 on the plane x = 0
    EXPECT_NEAR(Area(out[0]) * Area(out[1]), 0.0f, 1e-6f);
    EXPECT_NEAR(Area(out[0]) + Area(out[1]), 8.0f, 1e-4f);
    EXPECT_TRUE(Near(out[0].normal, {0, 0, 1}));
}

TEST(TriangleClip, BoxWithoutList) {
    const Aabb box = {{1, 1, -1}, {2, 2, 1}};
    // A vertex inside, all inside, a box corner projecting into the triangle, and apart.
    EXPECT_TRUE(ClipTriangleToBox({{{1.5f, 1.5f, 0}, {9, 0, 0}, {0, 9, 0}}, {0, 0, 1}}, box));
    EXPECT_TRUE(ClipTriangleToBox({{{1.1f, 1.1f, 0}, {1.9f, 1.1f, 0}, {1.1f, 1.9f, 0}}, {0, 0, 1}}, box));
    EXPECT_TRUE(ClipTriangleToBox(kTriangle, box));
    EXPECT_FALSE(ClipTriangleToBox({{{5, 5, 0}, {9, 5, 0}, {5, 9, 0}}, {0, 0, 1}}, box));
}

TEST(TriangleClip, BoxWithList) {
    const Aabb box = {{1, 1, -1}, {2, 2, 1}};
    std::vector<Triangle> pieces = {kTriangle};
    // Wholly inside: true with an empty list (no clipping needed).
    EXPECT_TRUE(ClipTriangleToBox({{{1.1f, 1.1f, 0}, {1.9f, 1.1f, 0}, {1.1f, 1.9f, 0}}, {0, 0, 1}}, box, &pieces));
    EXPECT_TRUE(pieces.empty());

    // The big triangle cut down to the unit square [1, 2] x [1, 2] (below the hypotenuse x + y = 4).
    ASSERT_TRUE(ClipTriangleToBox(kTriangle, box, &pieces));
    float area = 0;
    for (const Triangle& piece : pieces) {
        area += Area(piece);
        for (Vec3 v : piece.vertex) {
            EXPECT_TRUE(v.x >= 1 - 1e-5f && v.x <= 2 + 1e-5f && v.y >= 1 - 1e-5f && v.y <= 2 + 1e-5f) << v;
        }
    }
    EXPECT_NEAR(area, 1.0f, 1e-4f);

    pieces = {kTriangle};
    EXPECT_FALSE(ClipTriangleToBox({{{5, 5, 0}, {9, 5, 0}, {5, 9, 0}}, {0, 0, 1}}, box, &pieces));
    EXPECT_TRUE(pieces.empty());
}

TEST(TriangleClip, TriangleInAFacePlane) {
    // In the plane z = 1 (the box's top face), one vertex within the face, reaching beyond it.
    const Aabb box = {{0, 0, 0}, {1, 1, 1}};
    const Triangle t = {{{0.5f, 0.5f, 1}, {3, 0.5f, 1}, {0.5f, 3, 1}}, {0, 0, 1}};
    std::vector<Triangle> pieces;
    EXPECT_FALSE(ClipTriangleToBox(t, box, &pieces));
    EXPECT_TRUE(ClipTriangleToBox(t, box));
}

}  // namespace
