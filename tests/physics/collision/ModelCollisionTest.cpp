/*
 * Checks how a collision tree is built from a model's frames, how its parts come off and go back
 * on, and how its shapes follow the frames. The bounding sphere is followed through its text file
 * as well: computed, stored under the model's id, read back, and replaced when the id or the
 * values do not fit. Sphere entries and shape data are shared through caches, so several tests
 * depend on when a collision goes out of scope. The fixture's destructor then checks that all pool
 * blocks and cache records were returned.
 */
#include "physics/collision/ModelCollision.h"
#include "physics/collision/BoxTreeNode.h"
#include "tests/physics/collision/CollisionFixture.h"

#include <cmath>

TEST_F(CollisionTest, AttachBuildsOneNodePerFrameUnderAMeshlessRoot) {
    BoxModel box;
    Bone* body = box.AddFrame(box.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    box.AddFrame(body, "Head", "head", {0, 0, 3}, {0.5f, 0.5f, 0.5f});
    ModelCollision collision;
    ASSERT_TRUE(collision.Attach(box.model, "trooper"));
    // The empty root has no mesh, yet it still gets a node, marked invalid, to hold the others.
    EXPECT_FALSE(collision.root->valid);
    ASSERT_EQ(1u, collision.root->children.size());
    CollisionNode* chest = collision.FindNode("Chest");
    ASSERT_TRUE(chest);
    EXPECT_EQ(body, chest->frame);
    EXPECT_EQ(collision.FindNode("Head"), chest->children[0]);
    // Nodes are found by the frame's name, with case counting; "head" is the mesh's name.
    EXPECT_EQ(nullptr, collision.FindNode("head"));
    EXPECT_TRUE(Exists("gen\\data\\collision\\trooper_chest.col"));
    EXPECT_TRUE(Exists("gen\\data\\collision\\trooper.sph"));
    // The RandomID of the model is the stored id.
    EXPECT_EQ(0u, Read("gen\\data\\collision\\trooper.sph").find("//Model_ID\n0.25\n"));
}

TEST_F(CollisionTest, AFrameWithoutChunksFailsTheWholeAttach) {
    BoxModel box;
    Bone* body = box.AddFrame(box.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    // Unlike the frames made by AddFrame, this bone's mesh has no chunk. Only the root may be
    // without one.
    Bone* bare = NewBone();
    body->AddChild(bare);
    ModelCollision collision;
    EXPECT_FALSE(collision.Attach(box.model, "trooper"));
    EXPECT_FALSE(collision.IsAttached());
    // The chest's node, built from a good frame, must not stay behind after the failure.
    EXPECT_EQ(nullptr, collision.root);
    // TearDown checks that every block and record went back.
}

TEST_F(CollisionTest, SubtreesComeOffAndGoBackOn) {
    BoxModel box;
    Bone* body = box.AddFrame(box.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    Bone* arm = box.AddFrame(body, "LUpperArm", "arm", {2, 0, 1}, {0.5f, 0.5f, 0.5f});
    ModelCollision collision;
    ASSERT_TRUE(collision.Attach(box.model, "trooper"));
    Bone stranger;
    EXPECT_EQ(nullptr, collision.DetachNode(&stranger));
    // The root cannot be taken off; like an unknown bone, it gives null.
    EXPECT_EQ(nullptr, collision.DetachNode(box.model.Root()));
    CollisionNode* limb = collision.DetachNode(arm);
    ASSERT_TRUE(limb);
    EXPECT_EQ(nullptr, collision.FindNode("LUpperArm"));
    // A detached node keeps its old parent pointer, so a set parent does not mean that the node is
    // attached.
    EXPECT_EQ(collision.FindNode("Chest"), limb->parent);
    // Refused because no node stands for that bone. The limb stays with the caller, unharmed, and
    // can be attached on the next line.
    EXPECT_FALSE(collision.AttachSubtree(limb, &stranger));
    EXPECT_TRUE(collision.AttachSubtree(limb, body));
    EXPECT_EQ(limb, collision.FindNode("LUpperArm"));
    // A subtree that is off is no longer freed with the collision, so the test destroys it.
    DestroyCollisionTree(collision.DetachNode(arm));
}

TEST_F(CollisionTest, ALimbFittedToAnotherBodyComesOffThatBodyAgain) {
    BoxModel first, second;
    Bone* firstBody = first.AddFrame(first.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    Bone* arm = first.AddFrame(firstBody, "LUpperArm", "arm", {2, 0, 1}, {0.5f, 0.5f, 0.5f});
    Bone* secondBody = second.AddFrame(second.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    ModelCollision shed, fitted;
    ASSERT_TRUE(shed.Attach(first.model, "trooper"));
    ASSERT_TRUE(fitted.Attach(second.model, "trooper"));
    CollisionNode* limb = shed.DetachNode(arm);
    ASSERT_TRUE(limb);
    ASSERT_TRUE(fitted.AttachSubtree(limb, secondBody));
    CollisionNode* chest = fitted.FindNode("Chest");
    // Attaching replaces the parent left over from the first body.
    EXPECT_EQ(chest, limb->parent);
    // The arm's frame is still the first model's bone; it is found in the body it now hangs on.
    EXPECT_EQ(limb, fitted.DetachNode(arm));
    // The limb has to leave its parent's child list as well as the lookup, or the tree would keep
    // a pointer to a destroyed node.
    EXPECT_TRUE(chest->children.empty());
    EXPECT_EQ(nullptr, fitted.DetachNode(arm)) << "gone from every list";
    DestroyCollisionTree(limb);
}

TEST_F(CollisionTest, ShapesFollowTheirFramesOnlyWhenMoved) {
    BoxModel box;
    Bone* body = box.AddFrame(box.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    ModelCollision collision;
    ASSERT_TRUE(collision.Attach(box.model, "trooper"));
    CollisionNode* chest = collision.FindNode("Chest");
    chest->UpdateBox();
    // Equal stamps mean that the box tree was computed for the node's current transform.
    ASSERT_EQ(chest->transformStamp, chest->boxRoot->boxStamp);

    Matrix4 nudged = Matrix4::Identity();
    // A shift this small counts as no move: the stamp stays, and the boxes are not computed again.
    nudged.m[3] = 0.000005f;
    chest->SetTransform(nudged);
    EXPECT_EQ(chest->transformStamp, chest->boxRoot->boxStamp);
    EXPECT_EQ(1.0f, chest->centre.z);

    box.model.Root()->SetPosition({5, 0, 0}, false);
    collision.UpdateTransforms();
    // Updating the transforms moves the node's centre at once but leaves the boxes stale until
    // UpdateBox runs.
    EXPECT_NE(chest->transformStamp, chest->boxRoot->boxStamp);
    EXPECT_EQ(5.0f, chest->centre.x);
    chest->UpdateBox();
    EXPECT_EQ(5.0f, chest->boxRoot->centre.x);
    // The shared box stays in the frame's own space, at x = 0; the node's box holds the world
    // place, 0 + 5 = 5.
    EXPECT_EQ(0.0f, chest->boxRoot->shared->centre.x);
    collision.UpdateSphere();
    EXPECT_EQ(5.0f, collision.centre.x);
    (void)body;
}

TEST_F(CollisionTest, TheStoredSphereIsInModelSpace) {
    BoxModel first;
    first.AddFrame(first.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    first.AddFrame(first.model.Root(), "Head", "head", {0, 0, 3}, {1, 1, 1});
    // Moved before Attach, so a centre wrongly stored in world space would read 100 50 2 in the
    // file.
    first.model.Root()->SetPosition({100, 50, 0}, false);
    ModelCollision collision;
    ASSERT_TRUE(collision.Attach(first.model, "trooper"));
    // Equal radii: the centre lies midway; the world sphere follows the root.
    EXPECT_EQ("//Model_ID\n0.25\n\n//Bounding_Sphere_Radius\n2.44949\n//Bounding_Sphere_Center\n0 0 2\n",
              Read("gen\\data\\collision\\trooper.sph"));
    // The sphere in use is the one the file keeps, so later runs that read it play the same.
    EXPECT_EQ(2.44949f, collision.radius);
    // The stored centre 0 0 2 plus the root's place gives x = 100 and z = 2.
    EXPECT_FLOAT_EQ(100.0f, collision.centre.x);
    EXPECT_FLOAT_EQ(2.0f, collision.centre.z);
}

// Shape spheres of radius 0 (as a cache file may give them) weigh nothing: their plain mean is the
// centre.
TEST_F(CollisionTest, ShapesOfZeroRadiusGiveTheirMeanCentreNotNaN) {
    BoxModel box;
    box.AddFrame(box.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    box.AddFrame(box.model.Root(), "Head", "head", {0, 0, 3}, {1, 1, 1});
    ModelCollision collision;
    ASSERT_TRUE(collision.Attach(box.model, "trooper"));
    for (CollisionNode* node : collision.root->children) {
        // This changes the shape data in memory but not the mesh points. The radius written below
        // is still the distance from z = 2 to the farthest corner, the root of 1 + 1 + 4, or
        // 2.44949.
        node->data->radius = 0.0f;
    }
    ASSERT_TRUE(collision.WriteSphere("gen\\data\\collision\\zero.sph", 0.25f));
    EXPECT_EQ("//Model_ID\n0.25\n\n//Bounding_Sphere_Radius\n2.44949\n//Bounding_Sphere_Center\n0 0 2\n",
              Read("gen\\data\\collision\\zero.sph"));
}

TEST_F(CollisionTest, AStoredSphereIsReadAndAMismatchRewritten) {
    // The id 0.25 matches BoxModel's default, so the file is accepted although its values are not
    // those of the box, whose own radius would be about 1.73.
    Write("gen\\data\\collision\\trooper.sph",
          "//Model_ID\n0.25\n\n//Bounding_Sphere_Radius\n7\n//Bounding_Sphere_Center\n1 2 3\n");
    BoxModel box;
    box.AddFrame(box.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    {
        // The scope ends both collisions and so releases their shared entry before the file is
        // tried with another id.
        ModelCollision collision;
        ASSERT_TRUE(collision.Attach(box.model, "trooper"));
        EXPECT_EQ(7.0f, collision.radius);
        EXPECT_EQ(3.0f, collision.centre.z);
        ModelCollision second;
        ASSERT_TRUE(second.Attach(box.model, "trooper"));
        EXPECT_EQ(collision.sphereEntry, second.sphereEntry);
        // One reference for each of the two collisions.
        EXPECT_EQ(2, collision.sphereEntry->referenceCount);
    }
    // An id passed to Attach takes the place of the model's RandomID. It differs from the stored
    // 0.25, so the sphere is computed again and the file rewritten.
    const float other = 0.75f;
    ModelCollision collision;
    ASSERT_TRUE(collision.Attach(box.model, "trooper", &other));
    // The corner of a box with half extents of 1 lies at the root of 1 + 1 + 1. The tolerance
    // leaves room for the rounding of the number in the file.
    EXPECT_NEAR(std::sqrt(3.0f), collision.radius, 1e-5f);
    EXPECT_EQ(0u, Read("gen\\data\\collision\\trooper.sph").find("//Model_ID\n0.75\n"));
}

TEST_F(CollisionTest, AStoredSphereNoModelGivesIsRewritten) {
    BoxModel box;
    box.AddFrame(box.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    // The id is right in each case, so the rewrite can come only from the bad number: an infinite,
    // undefined or negative radius, or an infinite coordinate.
    for (const char* values : {"inf\n//Bounding_Sphere_Center\n1 2 3", "nan\n//Bounding_Sphere_Center\n1 2 3",
                               "-4\n//Bounding_Sphere_Center\n1 2 3", "7\n//Bounding_Sphere_Center\n1 inf 3"}) {
        Write("gen\\data\\collision\\trooper.sph",
              std::string("//Model_ID\n0.25\n\n//Bounding_Sphere_Radius\n") + values + "\n");
        // Local to the loop, so its sphere entry is gone before the next file is written and read.
        ModelCollision collision;
        ASSERT_TRUE(collision.Attach(box.model, "trooper"));
        EXPECT_NEAR(std::sqrt(3.0f), collision.radius, 1e-5f) << values;
        EXPECT_EQ(0u,
                  Read("gen\\data\\collision\\trooper.sph").find("//Model_ID\n0.25\n\n//Bounding_Sphere_Radius\n1.73"))
            << values;
    }
}

TEST_F(CollisionTest, ACopyBuildsItsOwnTreeAndRebindsToItsModel) {
    BoxModel box;
    box.AddFrame(box.model.Root(), "Chest", "chest", {0, 0, 1}, {1, 1, 1});
    ModelCollision collision;
    ASSERT_TRUE(collision.Attach(box.model, "trooper"));
    ModelCollision copy(collision);
    ASSERT_TRUE(copy.IsAttached());
    EXPECT_TRUE(copy.copied);
    EXPECT_NE(collision.root, copy.root);
    // Until it is rebound, the copy has its own nodes but they still point at the first model's
    // bones, which the copied flag records.
    EXPECT_EQ(collision.root->frame, copy.root->frame);
    EXPECT_EQ(collision.sphereEntry, copy.sphereEntry);

    Model other(box.model);
    // Rebind points the existing nodes at the matching bones of the other model, children
    // included, and clears the flag.
    ASSERT_TRUE(copy.Rebind(other));
    EXPECT_FALSE(copy.copied);
    EXPECT_EQ(other.Root(), copy.root->frame);
    EXPECT_EQ(other.Root()->children[0], copy.FindNode("Chest")->frame);
}
