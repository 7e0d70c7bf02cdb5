#include "physics/collision/BoxTreeBuild.h"
#include "physics/collision/BlockPool.h"
#include "physics/collision/BoxTreeNode.h"

#include <gtest/gtest.h>

namespace {

// Thin triangles standing across the x axis at the given x positions, in a root node over
// the whole hull.
struct Slabs {
    explicit Slabs(const std::vector<float>& xs, Vec3 half = {10, 1, 1}) {
        for (float x : xs) {
            const int32_t base = static_cast<int32_t>(hull.vertices.size());
            hull.vertices.push_back({x, -0.5f, -0.5f});
            hull.vertices.push_back({x, 0.5f, -0.5f});
            hull.vertices.push_back({x, 0.0f, 0.5f});
            hull.indices.insert(hull.indices.end(), {base, base + 1, base + 2});
            hull.normals.push_back({1, 0, 0});
        }
        root = AllocBoxNode();
        root->halfLengths = half;
        for (int k = 0; k < hull.TriangleCount(); ++k) {
            root->triangles.push_back(3 * k);
        }
        root->BuildVertexList(hull);
    }
    ~Slabs() { FreeBoxTree(root); }
    IndexedTriangles hull;
    BoxTreeNode* root;
};

std::vector<float> Spread(int count) {
    std::vector<float> xs;
    for (int i = 0; i < count; ++i) {
        xs.push_back(-9.0f + 18.0f * static_cast<float>(i) / static_cast<float>(count - 1));
    }
    return xs;
}

class BoxTreeBuildTest : public testing::Test {
protected:
    ~BoxTreeBuildTest() override { DestroyCollisionPools(); }
};

}  // namespace

TEST_F(BoxTreeBuildTest, SplitCostWeighsImbalanceAndDoubles) {
    EXPECT_FLOAT_EQ(0.0f, SplitCost(20, 10, 10));
    EXPECT_FLOAT_EQ(3.0f * 10.0f / 20.0f / 7.0f, SplitCost(20, 15, 5));
    EXPECT_FLOAT_EQ((3.0f * 0.0f + 4.0f * 4.0f / 20.0f) / 7.0f, SplitCost(20, 12, 12));
}

TEST_F(BoxTreeBuildTest, NineteenEntriesNeverSplitTwentySplitEvenly) {
    BoxTreeNode* lower = nullptr;
    BoxTreeNode* upper = nullptr;
    {
        Slabs few(Spread(19));
        EXPECT_FALSE(SplitBoxNode(few.hull, few.root, 0, lower, upper));
        BuildBoxTree(few.hull, few.root);
        EXPECT_TRUE(few.root->children.empty());
    }
    Slabs even(Spread(20));
    ASSERT_TRUE(SplitBoxNode(even.hull, even.root, 0, lower, upper));
    EXPECT_EQ(10u, lower->triangles.size());
    EXPECT_EQ(10u, upper->triangles.size());
    EXPECT_EQ(even.root, lower->parent);
    // The halves meet at the plane and together span the box.
    EXPECT_FLOAT_EQ(10.0f, lower->halfLengths.x + upper->halfLengths.x);
    EXPECT_FLOAT_EQ(lower->centre.x + lower->halfLengths.x, upper->centre.x - upper->halfLengths.x);
    EXPECT_EQ(1.0f, lower->halfLengths.y);
    FreeBoxNode(lower);
    FreeBoxNode(upper);
}

TEST_F(BoxTreeBuildTest, NoAcceptablePlaneMeansNoSplit) {
    // Nineteen triangles at one end and one at the other: any plane is too lopsided.
    std::vector<float> xs(19, -9.0f);
    xs.push_back(9.0f);
    Slabs lopsided(xs);
    BoxTreeNode* lower = nullptr;
    BoxTreeNode* upper = nullptr;
    EXPECT_FALSE(SplitBoxNode(lopsided.hull, lopsided.root, 0, lower, upper));
    // Every triangle at one x: nothing lies on both sides of any candidate.
    Slabs stacked(std::vector<float>(30, 0.3f));
    EXPECT_FALSE(SplitBoxNode(stacked.hull, stacked.root, 0, lower, upper));
}

TEST_F(BoxTreeBuildTest, AxesAreTriedLongestFirst) {
    // Two small triangles at each point of a 4 x 4 x 4 grid; the root box is longest along y, then
    // z, then x.
    IndexedTriangles hull;
    for (int i = 0; i < 128; ++i) {
        const Vec3 p = {static_cast<float>(i % 4) - 1.5f, static_cast<float>((i / 4) % 4) * 3 - 4.5f,
                        static_cast<float>((i / 16) % 4) * 2 - 3.0f};
        const int32_t base = static_cast<int32_t>(hull.vertices.size());
        hull.vertices.push_back(p);
        hull.vertices.push_back({p.x + 0.1f, p.y, p.z});
        hull.vertices.push_back({p.x, p.y + 0.1f, p.z + 0.1f});
        hull.indices.insert(hull.indices.end(), {base, base + 1, base + 2});
        hull.normals.push_back({0, 0, 1});
    }
    BoxTreeNode* root = AllocBoxNode();
    OrientedBox box;
    FitBox(hull, box);
    root->SetBox(box);
    for (int k = 0; k < hull.TriangleCount(); ++k) {
        root->triangles.push_back(3 * k);
    }
    BuildBoxTree(hull, root);
    // Split along y, then each half along z, then each quarter along x; split children move to
    // the end of the list, so the child number spells out the halves: y, z, x from the top bit.
    ASSERT_EQ(8u, root->children.size());
    for (int i = 0; i < 8; ++i) {
        const BoxTreeNode* child = root->children[static_cast<std::size_t>(i)];
        EXPECT_EQ(root, child->parent);
        EXPECT_EQ(16u, child->triangles.size());
        EXPECT_TRUE(child->children.empty());
        EXPECT_EQ(i >= 4, child->centre.y > root->centre.y) << i;
        EXPECT_EQ((i / 2) % 2 == 1, child->centre.z > root->centre.z) << i;
        EXPECT_EQ(i % 2 == 1, child->centre.x > root->centre.x) << i;
    }
    FreeBoxTree(root);
}
