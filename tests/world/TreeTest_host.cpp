/*
 * Checks how trees grow out of small model files, how they follow their rigid body and when they
 * are drawn. A test first writes the trunk, branch and leaves files it needs, then loads the
 * templates if it wants branches, and builds a Tree last, because construction uses both. The
 * loaded templates are global state, so they are freed after each test. Growth is random, so the
 * generator is seeded before each test.
 */
#include "core/MathConstants.h"
#include "core/Random.h"
#include "model/Bone.h"
#include "model/MeshChunk.h"
#include "physics/collision/CollisionData.h"
#include "tests/model/ModelFolder_host.h"
#include "world/Tree.h"

#include <cmath>
#include <string>

namespace {

// A model whose one mesh hangs on the first bone under the root.
std::string PartModel(const std::string& mesh, int chunks) {
    std::string text = "RandomID { 0.25 }\nMesh { Name { " + mesh + " }";
    // Each chunk is one triangle with three vertices of its own, so a mesh of two chunks holds six
    // vertices.
    for (int i = 0; i < chunks; ++i) {
        text += " Chunk { Indices { 3 0 1 2 } Vertices { PNT2 3  0 0 0 0 0 1 0 0  1 0 0 0 0 1 1 0  0 0 1 0 0 1 0 1 } }";
    }
    return text + " }\nBone { Name { Root } Child { Part } }\nBone { Name { Part } Mesh { " + mesh + " } }\n";
}

// The angle between a bone's local z axis and its parent's.
float Lean(const Bone* bone) { return std::acos(std::fmin(1.0f, bone->localRotation.m[8])); }

class TreeTest : public ModelFolderTest {
protected:
    void SetUp() override {
        ModelFolderTest::SetUp();
        ASSERT_EQ(0, std::system("mkdir -p data/models/trees"));
        // A fixed seed gives the same trees on each run, so a failure can be repeated.
        SeedGameRandom(7);
    }
    void TearDown() override {
        // Templates left loaded would give branches to the bare trunk that another test expects.
        Tree::FreeTemplates();
        ModelFolderTest::TearDown();
    }
    void WriteTrunks() {
        // Both trunk variants are written, so a tree finds its file whichever one it takes.
        WriteText("data\\models\\trees\\trunk0a.mbm", PartModel("TrunkA", 1));
        WriteText("data\\models\\trees\\trunk0b.mbm", PartModel("TrunkB", 1));
    }
    void WriteTemplates() {
        WriteText("data\\models\\trees\\branch0.mbm", PartModel("Branch", 1));
        WriteText("data\\models\\trees\\leaves0.mbm", PartModel("Leaves", 2));
    }
};

TEST_F(TreeTest, GrownTreesHaveATrunkFiveBranchesAndTwigs) {
    WriteTrunks();
    WriteTemplates();
    Tree::LoadTemplates();
    ASSERT_TRUE(TreeTemplate);
    // One branch chunk and two leaves chunks make 3. The 3 collision points equal the vertices of
    // a single chunk, not the nine of all three.
    EXPECT_EQ(3u, TreeTemplate->ChunkCount());
    EXPECT_EQ(3u, TreeTemplate->Data()->collisionPoints.size());

    // Thirty trees sample the random angles and twig counts, so the limits below are tried on many
    // values.
    for (int i = 0; i < 30; ++i) {
        Tree tree;
        Bone* root = tree.model.Root();
        ASSERT_TRUE(root);
        ASSERT_EQ(1u, root->children.size());
        Bone* trunk = root->children[0];
        EXPECT_EQ("trunk", trunk->name);
        EXPECT_LE(Lean(trunk), Pi / 8.0f + 1e-5f);
        ASSERT_EQ(5u, trunk->children.size());
        for (Bone* branch : trunk->children) {
            EXPECT_EQ("branch", branch->name);
            EXPECT_EQ(3u, branch->mesh.ChunkCount());
            ASSERT_GE(branch->children.size(), 1u);
            EXPECT_LE(branch->children.size(), 2u);
            for (Bone* twig : branch->children) {
                EXPECT_TRUE(twig->children.empty());
                EXPECT_GE(Lean(twig), 0.35f - 1e-5f);
                // A twig leans between 0.35 and about 1.135 radians. Its y offset has a fixed size
                // but may lie on either side.
                EXPECT_LE(Lean(twig), 0.25f * Pi + 0.35f + 1e-5f);
                EXPECT_EQ(4.5f, twig->localPosition.z);
                EXPECT_EQ(0.6f, std::fabs(twig->localPosition.y));
            }
        }
        EXPECT_EQ(3000.0f, tree.body.mass);
        // Each trunk variant has collision files of its own.
        ASSERT_TRUE(tree.collision.IsAttached());
        EXPECT_EQ(0u, tree.collision.sphereEntry->name.find("gen\\data\\collision\\tree_trunk0"));
    }
}

TEST_F(TreeTest, WithoutTemplatesATreeIsATrunk) {
    WriteTrunks();
    Tree tree;
    ASSERT_TRUE(tree.model.Root());
    ASSERT_EQ(1u, tree.model.Root()->children.size());
    EXPECT_TRUE(tree.model.Root()->children[0]->children.empty());
    // Without templates the body keeps a mass of 1 and gets no collision tree, unlike the 3000 of
    // a full tree.
    EXPECT_EQ(1.0f, tree.body.mass);
    EXPECT_EQ(nullptr, tree.collision.root);

    // Templates without their branch and leaves files grow branches that draw nothing.
    Tree::LoadTemplates();
    ASSERT_TRUE(TreeTemplate);
    EXPECT_EQ(0u, TreeTemplate->ChunkCount());
    Tree bare;
    EXPECT_EQ(5u, bare.model.Root()->children[0]->children.size());
}

TEST_F(TreeTest, AMissingTrunkGivesAnEmptyInertTree) {
    WriteTemplates();
    Tree::LoadTemplates();
    Tree tree;
    EXPECT_EQ(nullptr, tree.model.Root());
    tree.SetPosition({1, 2, 3});
    // With no root bone the tree still keeps a matrix of its own. Elements 3, 7 and 11 hold x, y
    // and z.
    EXPECT_EQ(3.0f, tree.GetMatrix().m[11]);
    Matrix4 m = Matrix4::Identity();
    m.m[3] = 5.0f;
    tree.SetMatrix(m);
    EXPECT_EQ(5.0f, tree.GetPosition().x);
    EXPECT_EQ(5.0f, tree.body.position.x);
    // Only the body is moved here. The update carries its position back to the tree, so x goes
    // from 5 to 0.
    tree.body.position = {0, 0, 0};
    tree.Update(0.1f);
    EXPECT_EQ(0.0f, tree.GetPosition().x);
    tree.SetMeshVisible(false);
    tree.culled = 1;
    tree.ApplyVisibility();
}

TEST_F(TreeTest, TheModelFollowsTheBodyBeyondTheTolerance) {
    WriteTrunks();
    Tree tree;
    tree.SetPosition({10, 0, 0});
    EXPECT_EQ(10.0f, tree.GetMatrix().m[3]);
    // Floats near 10 lie about 0.000001 apart, so this offset is really stored, yet it is small
    // enough for the model to stay at exactly 10.
    tree.body.position.x = 10.000005f;
    tree.Update(0.0f);
    EXPECT_EQ(10.0f, tree.GetPosition().x);
    EXPECT_EQ(10.0f, tree.model.Root()->localPosition.x);
    tree.body.position.x = 10.5f;
    tree.Update(0.0f);
    EXPECT_EQ(10.5f, tree.GetPosition().x);
    EXPECT_EQ(10.5f, tree.GetMatrix().m[3]);
}

TEST_F(TreeTest, BurnTimerWrapsOncePerStep) {
    WriteTrunks();
    Tree tree;
    tree.Update(0.2f);
    EXPECT_EQ(0.0f, tree.burnTimer);
    tree.burning = 1;
    tree.Update(0.2f);
    tree.Update(0.2f);
    // The timer wraps at 0.3: 0.2 + 0.2 = 0.4, less 0.3 leaves 0.1. Adding 0.7 gives 0.8, and a
    // single subtraction leaves 0.5, still above the limit.
    EXPECT_NEAR(0.1f, tree.burnTimer, 1e-6f);
    tree.Update(0.7f);
    EXPECT_NEAR(0.5f, tree.burnTimer, 1e-6f);
}

TEST_F(TreeTest, CulledOrBillboardedTreesAreHidden) {
    WriteTrunks();
    Tree tree;
    Bone* root = tree.model.Root();
    tree.culled = 1;
    tree.ApplyVisibility();
    EXPECT_EQ(0, root->visible);
    EXPECT_EQ(0, root->children[0]->visible);
    // Asking for the mesh does not override culling. Both conditions must allow drawing before the
    // bones show.
    tree.SetMeshVisible(true);
    EXPECT_EQ(0, root->visible);
    tree.culled = 0;
    tree.ApplyVisibility();
    EXPECT_EQ(1, root->children[0]->visible);
    tree.SetMeshVisible(false);
    EXPECT_EQ(0, root->visible);
    tree.alpha = 0.5f;
    EXPECT_EQ(0.5f, tree.GetAlpha());
}

}  // namespace
