#include "render/Texture.h"
#include "scene/RenderPool.h"
#include "tests/render/gl/GLPixel_host.h"
#include "tests/scene/PoolFixture_host.h"

#include <vector>

namespace {

using RenderPoolTest = PoolTest;

// Instances per batch, in batch order.
std::vector<std::size_t> Shape(const RenderPool& pool) {
    std::vector<std::size_t> counts;
    for (const RenderBatch& batch : pool.Batches()) counts.push_back(batch.instances.size());
    return counts;
}

TEST_F(RenderPoolTest, PartsJoinTheBatchOfTheirFourResources) {
    const MeshChunk red = Part(0xFF0000FF);
    const MeshChunk green = Part(0xFF00FF00);
    MeshChunk bumped = red;
    ASSERT_TRUE(bumped.bumpTexture.Create(4, 4, TextureKind::RGBA, 1, false));
    MeshChunk noBuffers;

    // Two bones of one model, and a second model with the same parts: two instances per part.
    Bone* first = BoneWith({red, green}, 0);
    Bone* second = BoneWith({red, green}, 0.5f);
    RenderPool pool;
    pool.Add(first);
    pool.Add(second);
    EXPECT_EQ(Shape(pool), (std::vector<std::size_t>{2, 2}));

    // The same buffers with another bump texture make a batch of their own; so does every part
    // without buffers.
    Bone* other = BoneWith({bumped, noBuffers}, 0);
    Bone* empty = BoneWith({noBuffers}, 0);
    pool.Add(other);
    pool.Add(empty);
    EXPECT_EQ(Shape(pool), (std::vector<std::size_t>{2, 2, 1, 1, 1}));

    pool.Clear();
    EXPECT_TRUE(pool.Batches().empty());
    for (Bone* bone : {first, second, other, empty}) FreeBone(bone);
}

TEST_F(RenderPoolTest, ChildrenAreFiledBeforeTheirParentAndForgottenWithIt) {
    const MeshChunk red = Part(0xFF0000FF);
    const MeshChunk green = Part(0xFF00FF00);
    Bone* root = BoneWith({red}, 0);
    Bone* child = BoneWith({green}, 0);
    Bone* bare = NewBone();
    root->AddChild(child);
    root->AddChild(bare);
    RenderPool pool;
    pool.Add(root);
    ASSERT_EQ(Shape(pool), (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(pool.Batches()[0].instances[0], child);
    EXPECT_EQ(pool.Batches()[1].instances[0], root);
    pool.Forget(root);
    EXPECT_EQ(Shape(pool), (std::vector<std::size_t>{0, 0}));
    FreeBone(root);
}

TEST_F(RenderPoolTest, DrawsEveryVisibleInstanceWhereItsBoneIs) {
    const MeshChunk red = Part(0xFF0000FF);
    Bone* left = BoneWith({red}, -0.5f);
    Bone* right = BoneWith({red}, 0.5f);
    Bone* middle = BoneWith({red}, 0.0f);
    // An invisible parent hides only itself: its child is judged by its own flag.
    middle->AddChild(right);
    right->SetPosition({0.5f, 0, 0}, true);
    RenderPool pool;
    pool.Add(left);
    pool.Add(middle);
    middle->visible = 0;
    Graphics::Clear(0xFF000000, true, true, false);
    pool.Draw();
    // Clip x -0.5, 0 and 0.5 are pixels 8, 16 and 24 of the 32.
    EXPECT_EQ(PixelAt(8, 16), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(16, 16), 0xFF000000u);
    EXPECT_EQ(PixelAt(24, 16), 0xFF0000FFu);
    FreeBone(left);
    FreeBone(middle);
}

}  // namespace
