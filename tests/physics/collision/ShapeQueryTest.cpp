/*
 * Checks the collision queries against boxes small enough to work out by hand. FillBox meshes go
 * through InitFromMesh into a CollisionShape, or bones go through Attach into a ModelCollision,
 * and the query functions then write what they met into a RayHit. The level argument picks how
 * fine a shape query is: 0 stops at the bounding sphere, 1 at the box, 2 at the triangles; model
 * queries here go up to level 3. The last two tests cover the world-space copies of boxes and
 * hulls, which SetTransform outdates and which later queries or UpdateHull bring up to date.
 */
#include "core/OrientedBox.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/CollisionShape.h"
#include "physics/collision/ModelCollision.h"
#include "physics/collision/ShapeQueries.h"
#include "tests/physics/collision/CollisionFixture.h"

#include <algorithm>
#include <cmath>

namespace {

// A unit cube (half extents 1) about the origin, and a segment along x toward it.
class ShapeQueryTest : public CollisionTest {
protected:
    // ASSERT macros cannot be used in a constructor, so a failed InitFromMesh is recorded as a
    // non-fatal failure and the test body still runs.
    ShapeQueryTest() {
        FillBox(mesh, "cube", {0, 0, 0}, {1, 1, 1});
        EXPECT_TRUE(cube.InitFromMesh(mesh, &name, false, 0.0f));
    }

    // Declared before the cube, the mesh and the name are destroyed after it, so both addresses
    // given to InitFromMesh stay valid for the cube's whole life.
    Mesh mesh;
    std::string name = "test";
    CollisionShape cube;
};

}  // namespace

TEST(OrientedBoxTest, FacesCountAsInside) {
    const OrientedBox box = {{0, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 2, 3}};
    // (1, 2, 3) is a corner and so lies on three faces at once; (1.0001, 0, 0) further down is
    // past the x face by 0.0001 and must already be outside.
    EXPECT_TRUE(OrientedBox::ContainsPoint(box, {1, 2, 3}));
    EXPECT_TRUE(OrientedBox::ContainsPoint(box, {-1, 0, 0}));
    EXPECT_FALSE(OrientedBox::ContainsPoint(box, {1.0001f, 0, 0}));
    EXPECT_FALSE(OrientedBox::ContainsPoint(box, {0, 0, -3.0001f}));
}

TEST_F(ShapeQueryTest, SegmentLevelsReportSphereBoxAndTriangle) {
    struct Case {
        int level;
        Segment segment;
        bool hit;
        Vec3 point;
        Vec3 normal;
    };
    // The bounding sphere reaches the cube's corners: sqrt(1 + 1 + 1) = 1.732.
    const float r = std::sqrt(3.0f);
    // At y = 3 the segment clears the sphere of radius 1.732; at y = 1.5 it crosses the sphere but
    // passes above the box face at y = 1. The last row ends at x = -2, one unit short of the face
    // at x = -1.
    const Case cases[] = {
        {0, {{-5, 0, 0}, {5, 0, 0}}, true, {-r, 0, 0}, {-1, 0, 0}},
        {0, {{-0.5f, 0, 0}, {0.5f, 0, 0}}, true, {0.5f, 0, 0}, {1, 0, 0}},  // both ends inside: the end
        {0, {{-5, 3, 0}, {5, 3, 0}}, false, {}, {}},
        {1, {{-5, 0, 0}, {5, 0, 0}}, true, {-1, 0, 0}, {-1, 0, 0}},
        {1, {{-5, 1.5f, 0}, {5, 1.5f, 0}}, false, {}, {}},  // through the sphere beside the box
        {2, {{-5, 0.2f, 0.1f}, {5, 0.2f, 0.1f}}, true, {-1, 0.2f, 0.1f}, {-1, 0, 0}},
        {2, {{-5, 0.2f, 0.1f}, {-2, 0.2f, 0.1f}}, false, {}, {}},
    };
    for (const Case& c : cases) {
        RayHit hit;
        ASSERT_EQ(c.hit, CollisionShape::IntersectSegment(c.segment, cube, hit, c.level)) << c.level;
        // The rows that miss hold empty vectors as point and normal, so there is nothing to
        // compare for them.
        if (c.hit) {
            EXPECT_TRUE(Vec3::NearlyEqual(c.point, hit.point, 1e-4f)) << c.level;
            EXPECT_TRUE(Vec3::NearlyEqual(c.normal, hit.normal, 1e-4f)) << c.level;
        }
    }
}

TEST_F(ShapeQueryTest, RaysFollowTheShapeMatrixAndSkipBackFaces) {
    Matrix4 moved = Matrix4::Identity();
    // Element 7 is the y translation. The cube now spans y from 9 to 11, so a ray going up from y
    // = 0 enters at 9 through the face whose normal is (0, -1, 0).
    moved.m[7] = 10.0f;
    cube.SetTransform(moved);
    const Ray ray = {{0.2f, 0, 0.1f}, {0, 1, 0}};
    RayHit hit;
    ASSERT_TRUE(CollisionShape::IntersectRay(ray, cube, hit, 2, true));
    EXPECT_TRUE(Vec3::NearlyEqual({0.2f, 9, 0.1f}, hit.point, 1e-4f));
    EXPECT_TRUE(Vec3::NearlyEqual({0, -1, 0}, hit.normal, 1e-5f));
    // From inside only back faces are ahead: skipped with the flag, hit without it.
    const Ray inside = {{0.2f, 10, 0.1f}, {0, 1, 0}};
    // From y = 10 the face ahead is at y = 11, and its normal points along the ray, which makes it
    // a back face.
    EXPECT_FALSE(CollisionShape::IntersectRay(inside, cube, hit, 2, true));
    ASSERT_TRUE(CollisionShape::IntersectRay(inside, cube, hit, 2, false));
    EXPECT_NEAR(11.0f, hit.point.y, 1e-4f);
    // Lines hit behind their origin too.
    const Ray line = {{0.2f, 20, 0.1f}, {0, 1, 0}};
    EXPECT_TRUE(CollisionShape::IntersectLine(line, cube, hit, 2));
    EXPECT_FALSE(CollisionShape::IntersectRay(line, cube, hit, 2, false));
}

TEST_F(ShapeQueryTest, ShapeListsAnswerWithTheFirstShapeHitNotTheNearest) {
    CollisionShape far;
    Mesh farMesh;
    FillBox(farMesh, "far", {10, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(far.InitFromMesh(farMesh, &name, false, 0.0f));
    // Left without InitFromMesh on purpose: the list queries must pass over such a shape and go on
    // to the next one.
    CollisionShape invalid;
    const Segment segment = {{-5, 0.2f, 0.1f}, {15, 0.2f, 0.1f}};
    RayHit hit;
    // The segment meets the cube at x = -1 long before the far box at 10 - 1 = 9, yet 9 is
    // expected because the far box comes earlier in the list.
    ASSERT_TRUE(IntersectSegmentShapes(segment, {&invalid, &far, &cube}, hit));
    EXPECT_NEAR(9.0f, hit.point.x, 1e-4f);
    ASSERT_TRUE(IntersectLineShapes(Ray{{-5, 0.2f, 0.1f}, {1, 0, 0}}, {&cube, &far}, hit));
    EXPECT_NEAR(-1.0f, hit.point.x, 1e-4f);
    EXPECT_FALSE(IntersectSegmentShapes(segment, {&invalid}, hit));
}

TEST_F(ShapeQueryTest, OverlapsOfSpheresAndBoxes) {
    CollisionShape near;
    Mesh nearMesh;
    FillBox(nearMesh, "near", {2.5f, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(near.InitFromMesh(nearMesh, &name, false, 0.0f));
    // The centres are 2.5 apart, less than the two radii together (3.46), while the cube ends at x
    // = 1 and the near box begins at 1.5.
    EXPECT_TRUE(TestShapeShape(cube, near, false));  // spheres of radius 1.73 reach
    EXPECT_FALSE(TestShapeShape(cube, near, true));  // boxes 0.5 apart
    RayHit hit;
    // The sphere reaches down to x = 0.9, past the face at x = 1. The point expected back is the
    // cube's centre, not the place of contact on the face.
    ASSERT_TRUE(TestSphereShape({{1.5f, 0, 0}, 0.6f}, cube, hit));
    EXPECT_TRUE(Vec3::NearlyEqual({1, 0, 0}, hit.normal, 1e-6f));
    EXPECT_TRUE(Vec3::NearlyEqual({0, 0, 0}, hit.point, 1e-6f));
    // The nearest point of the cube is on its edge at (1, 1, 0), 0.707 away and beyond the radius
    // 0.6, although the sphere's extent overlaps the cube on each axis taken alone.
    EXPECT_FALSE(TestSphereShape({{1.5f, 1.5f, 0}, 0.6f}, cube, hit));

    Vec3 contact, normal;
    float depth = 0.0f;
    const OrientedBox box = cube.boxRoot->Box();
    ASSERT_TRUE(SphereBoxContact(box, {{1.2f, 0, 0}, 0.5f}, {3, 0, 0}, contact, normal, depth));
    EXPECT_TRUE(Vec3::NearlyEqual({1, 0, 0}, normal, 1e-6f));
    // The sphere's near side is at 1.2 - 0.5 = 0.7, which is 0.3 below the face at x = 1. With the
    // centre at 1.6 it is at 1.1 and no longer touches.
    EXPECT_NEAR(0.3f, depth, 1e-5f);
    EXPECT_FALSE(SphereBoxContact(box, {{1.6f, 0, 0}, 0.5f}, {3, 0, 0}, contact, normal, depth));
}

TEST_F(ShapeQueryTest, ModelTreesReportTheNodeHit) {
    BoxModel box;
    Bone* chest = box.AddFrame(box.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    // The head's position is not relative to its parent: the results below need it centred at z =
    // 3, spanning 2.5 to 3.5, above a chest that spans 0 to 2.
    Bone* head = box.AddFrame(chest, "Head", "head", {0, 0, 3}, {0.5f, 0.5f, 0.5f});
    ModelCollision model;
    ASSERT_TRUE(model.Attach(box.model, "trooper"));
    const Segment atHead = {{-5, 0.1f, 3.1f}, {5, 0.1f, 3.1f}};
    for (int level : {2, 3}) {
        RayHit hit;
        ASSERT_TRUE(ModelCollision::IntersectSegment(atHead, model, hit, level)) << level;
        EXPECT_EQ(head, hit.part);
        EXPECT_EQ(NodeHitKind, hit.partKind);
        EXPECT_NEAR(-0.5f, hit.point.x, 1e-4f);
    }
    RayHit miss;
    EXPECT_FALSE(ModelCollision::IntersectSegment({{-5, 3, 3}, {5, 3, 3}}, model, miss, 3));
    // Rays: level 1 enters the nearer node sphere, level 3 the nearer triangle.
    const Ray fromAbove = {{0.1f, 0.1f, 10}, {0, 0, -1}};
    RayHit hit;
    ASSERT_TRUE(ModelCollision::IntersectRay(fromAbove, model, hit, 1, true));
    // The head's sphere has the squared radius 3 * 0.25 = 0.75. The ray runs 0.1 beside its centre
    // in both x and y, which takes off 0.02, so it enters at z = 3 + sqrt(0.73) = 3.854.
    EXPECT_NEAR(3.0f + std::sqrt(0.75f - 0.02f), hit.point.z, 1e-4f);
    ASSERT_TRUE(ModelCollision::IntersectRay(fromAbove, model, hit, 3, true));
    EXPECT_NEAR(3.5f, hit.point.z, 1e-4f);

    std::vector<RayHit> hits;
    // The sphere covers z from 1.4 to 2.6 and so reaches both the chest's top at 2 and the head's
    // underside at 2.5.
    EXPECT_TRUE(ModelCollision::OverlapSphereAll({{0, 0, 2}, 0.6f}, model, hits));
    EXPECT_EQ(2u, hits.size());
    RayHit touched;
    ASSERT_TRUE(ModelCollision::OverlapSphere({{0, 0, 3.9f}, 0.5f}, model, touched));
    EXPECT_EQ(head, touched.part);

    ModelCollision other;
    BoxModel second;
    second.AddFrame(second.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    // The second chest spans x from 0.5 to 2.5 and overlaps the first, which ends at 1.
    second.model.Root()->SetPosition({1.5f, 0, 0}, false);
    ASSERT_TRUE(other.Attach(second.model, "trooper"));
    RayHit pair;
    EXPECT_TRUE(ModelCollision::OverlapModel(model, other, pair, 1));
    // Level 1 tells only that the models overlap. Level 2 also names the pair: the first model's
    // node in part, the second model's node in object.
    EXPECT_EQ(nullptr, pair.part);
    ASSERT_TRUE(ModelCollision::OverlapModel(model, other, pair, 2));
    EXPECT_EQ(chest, pair.part);
    EXPECT_EQ(second.model.Root()->children[0], pair.object);
}

namespace {

// How many boxes and node hulls of the tree are in world space for the shape's current matrix.
int CountCurrent(const CollisionShape& shape, const BoxTreeNode* node) {
    // A stamp equal to the shape's transformStamp marks data made for the current matrix, so a
    // node adds 0, 1 or 2.
    int current = (node->boxStamp == shape.transformStamp) + (node->hullStamp == shape.transformStamp);
    for (const BoxTreeNode* child : node->children) {
        current += CountCurrent(shape, child);
    }
    return current;
}

}  // namespace

// The queries bring the nodes they pass to world space; every move forgets all of them, however deep.
TEST_F(ShapeQueryTest, AMoveForgetsEveryNodeTheQueriesTransformed) {
    // Four unit cubes in a row along y, enough triangles for a tree of several levels.
    Mesh row;
    FillBox(row, "row", {0, 0, 0}, {1, 1, 1});
    MeshData* data = row.Data();
    // Copies, not references: the loop below appends to these same vectors, and growing them would
    // invalidate the iterators of a range loop over them.
    const std::vector<Vec3> cubePoints = data->collisionPoints;
    const std::vector<uint16_t> cubeIndices = data->collisionIndices;
    for (int k = 1; k < 4; ++k) {
        // Taken before the new points go in, so that the copied indices refer to this cube's
        // points and not to those of the first.
        const auto base = static_cast<uint16_t>(data->collisionPoints.size());
        for (Vec3 p : cubePoints) {
            data->collisionPoints.push_back({p.x, p.y + 3.0f * static_cast<float>(k), p.z});
        }
        for (uint16_t i : cubeIndices) {
            data->collisionIndices.push_back(static_cast<uint16_t>(base + i));
        }
    }
    CollisionShape shape;
    ASSERT_TRUE(shape.InitFromMesh(row, &name, false, 0.0f));
    ASSERT_FALSE(shape.boxRoot->children.empty());
    const Ray ray = {{0.2f, -20, 0.1f}, {0, 1, 0}};
    // The position 10 comes twice, so a node must count as outdated after a move even when an
    // earlier pose had the same matrix.
    for (float y : {10.0f, -5.0f, 10.0f, 0.0f}) {
        Matrix4 moved = Matrix4::Identity();
        moved.m[7] = y;
        shape.SetTransform(moved);
        EXPECT_EQ(0, CountCurrent(shape, shape.boxRoot)) << y;
        RayHit hit;
        ASSERT_TRUE(CollisionShape::IntersectRay(ray, shape, hit, 2, true)) << y;
        // The ray rises from y = -20 and meets the lowest cube first, at its underside: 9 for a
        // move of 10, -6 for a move of -5.
        EXPECT_NEAR(y - 1.0f, hit.point.y, 1e-4f);
        // One node gives at most 2, so a larger count shows that the query went below the root.
        EXPECT_GT(CountCurrent(shape, shape.boxRoot), 2) << y;
    }
}

// Soldiers ask for their whole hull every frame; it is redone after each move, and only then.
TEST_F(ShapeQueryTest, TheWholeHullFollowsEveryMove) {
    const auto highestX = [](const CollisionShape& shape) {
        float x = -1e9f;
        for (Vec3 v : shape.hull.vertices) {
            x = std::max(x, v.x);
        }
        return x;
    };
    for (float x : {5.0f, -2.0f, 5.0f, 0.0f}) {
        Matrix4 moved = Matrix4::Identity();
        moved.m[3] = x;
        cube.SetTransform(moved);
        cube.UpdateHull();
        EXPECT_NEAR(x + 1.0f, highestX(cube), 1e-5f) << x;
        // A second call without a move in between must leave the vertices where they are, not
        // shift them again.
        cube.UpdateHull();
        EXPECT_NEAR(x + 1.0f, highestX(cube), 1e-5f) << x;
    }
    // An eighth of a turn about z: a copy brings its own hull to its own pose; the original stays put.
    const float h = std::sqrt(0.5f);
    Matrix4 turned = Matrix4::Identity();
    turned.m[0] = h;
    turned.m[1] = -h;
    turned.m[4] = h;
    turned.m[5] = h;
    CollisionShape copy = cube;
    copy.SetTransform(turned);
    copy.UpdateHull();
    // The corner (1, -1) turns to x = h + h = 1.414, and the face normal (1, 0, 0) turns to (h, h,
    // 0), which the search below looks for.
    EXPECT_NEAR(2.0f * h, highestX(copy), 1e-5f);
    EXPECT_TRUE(std::any_of(copy.hull.normals.begin(), copy.hull.normals.end(),
                            [&](Vec3 n) { return std::fabs(n.x - h) + std::fabs(n.y - h) + std::fabs(n.z) < 1e-5f; }));
    EXPECT_NEAR(1.0f, highestX(cube), 1e-5f);
}
