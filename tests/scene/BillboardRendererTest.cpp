/*
 * Checks how BillboardRenderer::Update sorts trees by distance from the current camera into shown
 * models, fading models and billboards. Trees are placed relative to the camera, Update runs once
 * over the world, and the tests then read the results from the trees and from the renderer's two
 * lists. No graphics device is created, as nothing is drawn.
 */
#include "scene/BillboardRenderer.h"
#include "model/Bone.h"
#include "scene/Camera.h"
#include "scene/SceneRenderer.h"
#include "world/Tree.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

class BillboardRendererTest : public testing::Test {
protected:
    BillboardRendererTest() { camera.Apply(nullptr, false); }

    // A tree with a bare model whose root is shown, at a distance along x from the camera.
    Tree* AddTree(float distance, bool culled) {
        Tree* tree = new Tree();
        tree->model.CreateEmpty(false);
        tree->position = {camera.GetPosition().x + distance, camera.GetPosition().y, camera.GetPosition().z};
        tree->culled = culled ? 1 : 0;
        // A starting alpha that no unculled case expects, so a culled tree that still has 0.25 was
        // left alone by Update.
        tree->alpha = 0.25f;
        world.trees.push_back(tree);
        return tree;
    }

    // The order of these members matters: the world is given the renderer's address and the
    // billboards the world's, and members are built from top to bottom.
    SceneRenderer renderer;
    World world{&renderer};
    Camera camera;
    BillboardRenderer billboards{&world};
};

TEST_F(BillboardRendererTest, TreesAreModelsNearAndBillboardsFarFadingBetween) {
    // The camera moves before the trees are added, because AddTree measures from where it stands
    // at that moment.
    camera.SetPosition({10.0f, -20.0f, 5.0f}, true);
    struct Case {
        float distance;
        bool culled;
        bool meshShown;
        float alpha;
        bool fading;
        bool billboard;
    };
    // The alphas fit a straight fade from 115 to 130: at 122.5 it is (130 - 122.5) / 15 = 0.5. A
    // tree within the fade is in both lists and its root is hidden; a culled tree is in neither,
    // near or far.
    const Case cases[] = {
        {50.0f, false, true, 1.0f, false, false},   {115.0f, false, true, 1.0f, false, false},
        {122.5f, false, false, 0.5f, true, true},   {130.0f, false, false, 0.0f, false, true},
        {400.0f, false, false, 0.0f, false, true},  {60.0f, true, false, 0.25f, false, false},
        {500.0f, true, false, 0.25f, false, false},
    };
    for (const Case& c : cases) AddTree(c.distance, c.culled);
    billboards.Update();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.distance);
        Tree* tree = world.trees[i];
        EXPECT_EQ(c.meshShown, tree->model.Root()->visible != 0);
        EXPECT_FLOAT_EQ(c.alpha, tree->alpha);
        EXPECT_EQ(c.fading, std::count(billboards.fadingTrees.begin(), billboards.fadingTrees.end(), tree) == 1);
        const auto drawn = std::count_if(billboards.billboards.begin(), billboards.billboards.end(),
                                         [&](const BillboardRenderer::Billboard& b) { return b.tree == tree; });
        EXPECT_EQ(c.billboard ? 1 : 0, drawn);
    }
    // Far to near, each with its distance.
    ASSERT_EQ(3u, billboards.billboards.size());
    // The cases add these trees as 122.5, 130 and 400, so keeping the order of insertion would
    // fail here.
    EXPECT_FLOAT_EQ(400.0f, billboards.billboards[0].distance);
    EXPECT_FLOAT_EQ(130.0f, billboards.billboards[1].distance);
    EXPECT_FLOAT_EQ(122.5f, billboards.billboards[2].distance);
}

TEST_F(BillboardRendererTest, AlphaBytesRiseAsTheModelFadesOut) {
    // The byte is (1 - alpha) * 255 with the fraction cut off: 0.5 gives 127.5 and so 127, and 0.9
    // gives 25.5 and so 25. Rounding would give 128 and 26.
    const struct {
        float treeAlpha;
        int expected;
    } cases[] = {{1.0f, 0}, {0.5f, 127}, {0.0f, 255}, {0.9f, 25}};
    for (const auto& c : cases) EXPECT_EQ(c.expected, BillboardRenderer::AlphaByte(c.treeAlpha)) << c.treeAlpha;
}

TEST_F(BillboardRendererTest, WithoutACameraNothingChanges) {
    Tree* tree = AddTree(300.0f, false);
    billboards.Update();
    // The list must hold something first, or finding it empty after the second Update would prove
    // nothing.
    ASSERT_EQ(1u, billboards.billboards.size());
    {
        Camera gone;  // the current camera until it goes, leaving none
        gone.Apply(nullptr, false);
    }
    // The first Update faded this distant tree to 0, so a fresh value is needed to show that the
    // second one leaves alpha alone.
    tree->alpha = 0.75f;
    billboards.Update();
    EXPECT_TRUE(billboards.billboards.empty());
    EXPECT_TRUE(billboards.fadingTrees.empty());
    EXPECT_FLOAT_EQ(0.75f, tree->alpha);
}

}  // namespace
