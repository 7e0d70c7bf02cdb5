#include "physics/collision/BoxTreeBuild.h"
#include "core/Plane.h"
#include "core/TriangleShapeTests.h"
#include "physics/collision/BlockPool.h"
#include "physics/collision/BoxTreeNode.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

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

// The candidate plane k along the axis, as the split search places it.
Plane ReferencePlane(const BoxTreeNode& node, int axis, int k) {
    const Vec3 a = node.axes[axis];
    const float h = axis == 0 ? node.halfLengths.x : axis == 1 ? node.halfLengths.y : node.halfLengths.z;
    const float step = 2.0f * h / static_cast<float>(SplitSteps);
    const Vec3 point = node.centre - a * h + a * (step * static_cast<float>(k + 5));
    return {a, -Vec3::Dot(a, point)};
}

// Every triangle tested against every candidate plane.
SplitCounts ReferenceCounts(const IndexedTriangles& hull, const BoxTreeNode& node, int axis) {
    SplitCounts counts;
    for (int k = 0; k < SplitCandidates; ++k) {
        const Plane plane = ReferencePlane(node, axis, k);
        for (int32_t offset : node.triangles) {
            const auto at = [&](int corner) {
                return hull.vertices[static_cast<std::size_t>(hull.indices[static_cast<std::size_t>(offset + corner)])];
            };
            bool allInFront = false;
            const bool cut = TestTrianglePlane(at(0), at(1), at(2), plane, &allInFront);
            counts.front[k] += cut || allInFront ? 1 : 0;
            counts.behind[k] += cut || !allInFront ? 1 : 0;
        }
    }
    return counts;
}

// A node with a random box (axes of either sign, some sides flat) over random small triangles, a
// third of whose vertices sit exactly on candidate planes.
struct RandomNode {
    explicit RandomNode(unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_int_distribution<int> candidate(0, SplitCandidates - 1);
        root = AllocBoxNode();
        root->centre = {unit(random) * 50, unit(random) * 50, unit(random) * 50};
        const Vec3 tilted = Vec3{unit(random), unit(random), unit(random)}.Normalized();
        root->axes[0] = tilted;
        root->axes[1] = Vec3::Cross(tilted, {0, 0, 1}).Normalized();
        root->axes[2] = Vec3::Cross(root->axes[0], root->axes[1]);
        root->halfLengths = {5 + unit(random) * 4, seed % 3 == 0 ? 0.0f : 3 + unit(random), 1 + unit(random)};
        for (int i = 0; i < 60; ++i) {
            const int32_t base = static_cast<int32_t>(hull.vertices.size());
            for (int corner = 0; corner < 3; ++corner) {
                Vec3 v = root->centre + Vec3{unit(random), unit(random), unit(random)} * 6.0f;
                if (random() % 3 == 0) {
                    const int axis = static_cast<int>(random() % 3);
                    const Plane plane = ReferencePlane(*root, axis, candidate(random));
                    v = plane.normal * -plane.d;
                }
                hull.vertices.push_back(v);
            }
            hull.indices.insert(hull.indices.end(), {base, base + 1, base + 2});
            hull.normals.push_back({0, 0, 1});
            root->triangles.push_back(3 * i);
        }
    }
    ~RandomNode() { FreeBoxTree(root); }
    IndexedTriangles hull;
    BoxTreeNode* root;
};

void ExpectSameCounts(const SplitCounts& expected, const SplitCounts& counted, const std::string& what) {
    for (int k = 0; k < SplitCandidates; ++k) {
        ASSERT_EQ(expected.front[k], counted.front[k]) << what << ", plane " << k;
        ASSERT_EQ(expected.behind[k], counted.behind[k]) << what << ", plane " << k;
    }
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

TEST_F(BoxTreeBuildTest, SideCountsMatchTestingEveryTriangleAgainstEveryPlane) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RandomNode node(seed);
        for (int axis = 0; axis < 3; ++axis) {
            SplitCounts counts;
            CountSides(node.hull, *node.root, axis, counts);
            ExpectSameCounts(ReferenceCounts(node.hull, *node.root, axis), counts,
                             "seed " + std::to_string(seed) + ", axis " + std::to_string(axis));
        }
    }
    // Boxes of no size, or of sizes that are not numbers, still count as the plain test does.
    for (float size : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e38f}) {
        RandomNode node(7);
        node.root->halfLengths.x = size;
        SplitCounts counts;
        CountSides(node.hull, *node.root, 0, counts);
        ExpectSameCounts(ReferenceCounts(node.hull, *node.root, 0), counts, "size " + std::to_string(size));
    }
}
