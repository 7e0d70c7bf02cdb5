#include "core/TriangleListTests.h"

#include "core/TriangleTests.h"
#include "tests/core/MathExpect.h"
#include "tests/core/RandomRotations.h"

namespace {

// Two ground triangles sharing the edge (1,0)-(0,1) of the unit square at z = 0, a third triangle
// facing down at z = 5 over the same square, and a fourth, higher one facing up at z = 8.
IndexedTriangles Mesh() {
    IndexedTriangles mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 5},
                     {2, 0, 5}, {0, 2, 5}, {0, 0, 8}, {2, 0, 8}, {0, 2, 8}};
    mesh.indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 7, 8, 9};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, -1}, {0, 0, 1}};
    return mesh;
}

TEST(TriangleLists, FirstHitInWalkingOrderNotTheNearest) {
    const IndexedTriangles mesh = Mesh();
    const Ray up = {{0.2f, 0.2f, -1}, {0, 0, 1}};
    Vec3 point;
    float t = 0;
    int k = -1;
    // The list names the far triangle first: it is reported even though the ground is nearer.
    ASSERT_TRUE(IntersectRayTriangleList(up, mesh, &point, {9, 0}, &k));
    EXPECT_EQ(k, 3);
    EXPECT_TRUE(Near(point, {0.2f, 0.2f, 8}));
    ASSERT_TRUE(IntersectRayTriangles(up, mesh, &point, &t, &k));
    EXPECT_EQ(k, 0);
    EXPECT_FLOAT_EQ(t, 1.0f);
    ASSERT_TRUE(IntersectLineTriangleList({{0.2f, 0.2f, 20}, {0, 0, 1}}, mesh, &point, {6}, &k));
    EXPECT_EQ(k, 2);
    EXPECT_TRUE(Near(point, {0.2f, 0.2f, 5}));
}

TEST(TriangleLists, SharedEdgeAndVertex) {
    const IndexedTriangles mesh = Mesh();
    Vec3 point;
    int k = -1;
    const Ray down = {{0.5f, 0.5f, 1}, {0, 0, -1}};
    EXPECT_TRUE(IntersectRayTriangleList(down, mesh, &point, {0}, &k));
    EXPECT_TRUE(IntersectRayTriangleList(down, mesh, &point, {3}, &k));
    // Through the shared vertex (1, 0): both ground triangles.
    const Ray vertex = {{1, 0, 1}, {0, 0, -1}};
    EXPECT_TRUE(IntersectRayTriangleList(vertex, mesh, &point, {0}));
    EXPECT_TRUE(IntersectRayTriangleList(vertex, mesh, &point, {3}));
}

struct SkipCase {
    const char* name;
    Vec3 origin, direction;
    bool skip;
    bool hit;
    int k;
};

TEST(TriangleLists, BackFaceSkipTable) {
    const IndexedTriangles mesh = Mesh();
    const SkipCase cases[] = {
        {"down onto the ground, no skip", {0.2f, 0.2f, 2}, {0, 0, -1}, false, true, 0},
        {"down onto the ground, skip", {0.2f, 0.2f, 2}, {0, 0, -1}, true, true, 0},
        // From below the ground faces away: with the skip the upper down-facing triangle is next.
        {"up from below, skip", {0.2f, 0.2f, -1}, {0, 0, 1}, true, true, 2},
        {"up from below, no skip", {0.2f, 0.2f, -1}, {0, 0, 1}, false, true, 0},
        {"down from the top, skip", {0.2f, 0.2f, 9}, {0, 0, -1}, true, true, 0},
        {"up from the middle, skip", {0.2f, 0.2f, 6}, {0, 0, 1}, true, false, -1},
    };
    for (const SkipCase& c : cases) {
        const Ray ray = {c.origin, c.direction};
        Vec3 point;
        int k = -1;
        EXPECT_EQ(IntersectRayTriangles(ray, mesh, &point, nullptr, &k, c.skip), c.hit) << c.name;
        EXPECT_EQ(k, c.k) << c.name;
        EXPECT_EQ(IntersectRayTriangleList(ray, mesh, &point, {0, 3, 6, 9}, nullptr, c.skip), c.hit) << c.name;
        const Segment segment = {c.origin, c.origin + c.direction * 20};
        k = -1;
        EXPECT_EQ(IntersectSegmentTriangles(segment, mesh, &point, nullptr, &k, c.skip), c.hit) << c.name;
        EXPECT_EQ(k, c.k) << c.name;
        EXPECT_EQ(TestSegmentTriangles(segment, mesh, c.skip), c.hit) << c.name;
        EXPECT_EQ(IntersectSegmentTriangleList(segment, mesh, &point, {0, 3, 6, 9}, nullptr, c.skip), c.hit) << c.name;
    }
}

TEST(TriangleLists, TestFormsAndSegmentLength) {
    const IndexedTriangles mesh = Mesh();
    // Only what lies ahead counts: every triangle is behind a ray pointing up from above them all.
    EXPECT_FALSE(TestRayTriangles({{0.2f, 0.2f, 20}, {0, 0, 1}}, mesh));
    EXPECT_TRUE(TestRayTriangles({{0.2f, 0.2f, 6}, {0, 0, 1}}, mesh));
    EXPECT_FALSE(TestRayTriangles({{5, 5, 0}, {0, 0, 1}}, mesh));
    // A segment ending short of every triangle.
    EXPECT_FALSE(TestSegmentTriangles({{0.2f, 0.2f, 1}, {0.2f, 0.2f, 4}}, mesh));
    Vec3 point;
    float t = 0;
    int k = -1;
    ASSERT_TRUE(IntersectSegmentTriangles({{0.2f, 0.2f, 1}, {0.2f, 0.2f, 6}}, mesh, &point, &t, &k));
    EXPECT_EQ(k, 2);
    EXPECT_FLOAT_EQ(t, 4.0f);
}

TEST(TriangleLists, SegmentWalksMatchThePlainPerTriangleTest) {
    // The walks compute the segment's ray once; the answers must equal a plain loop over
    // IntersectSegmentTriangle, triangle number, point and t included.
    IndexedTriangles mesh;
    RandomRotations random(17);
    for (int k = 0; k < 40; ++k) {
        for (int corner = 0; corner < 3; ++corner) {
            mesh.indices.push_back(static_cast<int32_t>(mesh.vertices.size()));
            mesh.vertices.push_back(random.Direction() * random.Uniform(0, 3));
        }
        mesh.normals.push_back(
            Vec3::Cross(mesh.Vertex(k, 1) - mesh.Vertex(k, 0), mesh.Vertex(k, 2) - mesh.Vertex(k, 0)).Normalized());
    }
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        const Segment segment = {random.Direction() * 4, random.Direction() * random.Uniform(0, 4)};
        bool expected = false;
        int expectedK = -1;
        Vec3 expectedPoint = {0, 0, 0};
        float expectedT = 0;
        for (int k = 0; k < mesh.TriangleCount() && !expected; ++k) {
            expected = IntersectSegmentTriangle(segment, mesh.Vertex(k, 0), mesh.Vertex(k, 1), mesh.Vertex(k, 2),
                                                &expectedPoint, &expectedT);
            expectedK = k;
        }
        Vec3 point = {0, 0, 0};
        float t = 0;
        int k = -1;
        ASSERT_EQ(IntersectSegmentTriangles(segment, mesh, &point, &t, &k), expected) << i;
        ASSERT_EQ(TestSegmentTriangles(segment, mesh), expected) << i;
        if (expected) {
            ++hits;
            EXPECT_EQ(k, expectedK);
            EXPECT_EQ(t, expectedT);
            EXPECT_TRUE(Near(point, expectedPoint, 0));
        }
    }
    EXPECT_GT(hits, 30);
}

}  // namespace
