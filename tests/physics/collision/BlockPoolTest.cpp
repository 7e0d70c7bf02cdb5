/*
 * Checks how a pool hands out fixed-size blocks from chunks of 64, which free block it picks next,
 * and which calls to free it ignores. A pool is sized for one node type, and each test then uses
 * the matching pair of alloc and free calls. The free count after each step shows whether a block
 * really changed hands.
 */
#include "physics/collision/BlockPool.h"

#include "core/PoisonedMemory.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/CollisionNode.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(BlockPoolTest, GrowsByChunksAndReusesTheLowestFreeBlock) {
    BlockPool pool(sizeof(BoxTreeNode));
    EXPECT_EQ(0, pool.ChunkCount());
    std::vector<BoxTreeNode*> nodes;
    for (int i = 0; i < 64; ++i) {
        nodes.push_back(pool.AllocBox());
    }
    EXPECT_EQ(1, pool.ChunkCount());
    EXPECT_EQ(0, pool.FreeBlocks());
    // The blocks of a chunk lie back to back and are given out in address order.
    for (int i = 1; i < 64; ++i) {
        EXPECT_EQ(reinterpret_cast<char*>(nodes[0]) + i * sizeof(BoxTreeNode), reinterpret_cast<char*>(nodes[i]));
    }
    // The 65th node needs a second chunk, which leaves 64 - 1 = 63 blocks free.
    nodes.push_back(pool.AllocBox());
    EXPECT_EQ(2, pool.ChunkCount());
    EXPECT_EQ(63, pool.FreeBlocks());

    // Block 3 of the first chunk goes out again before the 63 free blocks of the second, and it
    // comes back as an empty node.
    pool.FreeBox(nodes[3]);
    EXPECT_EQ(64, pool.FreeBlocks());
    BoxTreeNode* again = pool.AllocBox();
    EXPECT_EQ(nodes[3], again);
    EXPECT_TRUE(again->triangles.empty() && again->children.empty() && !again->parent && !again->shared);
    for (BoxTreeNode* node : nodes) {
        pool.FreeBox(node);
    }
    EXPECT_EQ(128, pool.FreeBlocks());
}

TEST(BlockPoolTest, AmongManyChunksTheFirstChunkWithRoomGivesItsLowestBlock) {
    BlockPool pool(sizeof(BoxTreeNode));
    std::vector<BoxTreeNode*> nodes;
    for (int i = 0; i < 8 * BlockPool::BlocksPerChunk; ++i) {
        nodes.push_back(pool.AllocBox());
    }
    ASSERT_EQ(8, pool.ChunkCount());
    // Holds because the chunks were filled in order: chunk 6, block 40 is node 6 x 64 + 40 = 424.
    const auto at = [](int chunk, int block) { return chunk * BlockPool::BlocksPerChunk + block; };
    for (const auto& [chunk, block] : {std::pair{6, 40}, std::pair{2, 9}, std::pair{6, 3}, std::pair{5, 63}}) {
        pool.FreeBox(nodes[at(chunk, block)]);
    }
    EXPECT_EQ(4, pool.FreeBlocks());
    // The order differs from the order of freeing. The chunk counts before the block, so block 63
    // of chunk 5 goes out ahead of block 3 of chunk 6.
    for (const auto& [chunk, block] : {std::pair{2, 9}, std::pair{5, 63}, std::pair{6, 3}, std::pair{6, 40}}) {
        EXPECT_EQ(nodes[at(chunk, block)], pool.AllocBox()) << "chunk " << chunk << " block " << block;
    }
    EXPECT_EQ(0, pool.FreeBlocks());
    BoxTreeNode* fresh = pool.AllocBox();
    EXPECT_EQ(9, pool.ChunkCount());
    // Every block still frees exactly once, whichever chunk holds it.
    nodes.push_back(fresh);
    for (BoxTreeNode* node : nodes) {
        pool.FreeBox(node);
        pool.FreeBox(node);
    }
    EXPECT_EQ(9 * BlockPool::BlocksPerChunk, pool.FreeBlocks());
}

TEST(BlockPoolTest, ForeignPointersAndSecondFreesChangeNothing) {
    BlockPool pool(sizeof(BoxTreeNode));
    BlockPool other(sizeof(BoxTreeNode));
    BoxTreeNode* node = pool.AllocBox();
    BoxTreeNode* stranger = other.AllocBox();
    BoxTreeNode onStack;
    pool.FreeBox(stranger);
    pool.FreeBox(&onStack);
    // An address inside a block, but not at its start, is refused even though the chunk belongs to
    // this pool.
    pool.FreeBox(reinterpret_cast<BoxTreeNode*>(reinterpret_cast<char*>(node) + 4));
    EXPECT_EQ(63, pool.FreeBlocks());
    pool.FreeBox(node);
    pool.FreeBox(node);
    EXPECT_EQ(64, pool.FreeBlocks());
    other.FreeBox(stranger);
}

TEST(BlockPoolTest, NodesComeEmptyAndFreeingOneLeavesItsChildren) {
    BlockPool pool(sizeof(CollisionNode));
    CollisionNode* parent = pool.AllocNode();
    CollisionNode* child = pool.AllocNode();
    EXPECT_FALSE(parent->valid);
    EXPECT_EQ(0, parent->originCode);
    EXPECT_EQ(nullptr, parent->frame);
    parent->children.push_back(child);
    // Freeing does not follow the children list: one of the two used blocks returns, 62 + 1 = 63,
    // and the child can still be read.
    pool.FreeNode(parent);
    EXPECT_EQ(63, pool.FreeBlocks());
    EXPECT_TRUE(child->children.empty());
    pool.FreeNode(child);
}

TEST(BlockPoolTest, DestroyingAPoolInUseOnlyFreesItsMemory) {
    BlockPool pool(sizeof(BoxTreeNode));
    pool.AllocBox();
    pool.AllocBox();
    pool.Destroy();
    EXPECT_EQ(0, pool.ChunkCount());
    EXPECT_EQ(0, pool.FreeBlocks());
}

TEST(BlockPoolDeathTest, AFreedBlockIsReportedWhenStillUsed) {
#ifdef KEXO_POISON_FREE_BLOCKS
    BlockPool pool(sizeof(CollisionNode));
    CollisionNode* node = pool.AllocNode();
    pool.FreeNode(node);
    // The volatile read keeps the compiler from dropping an access whose result is unused.
    // EXPECT_DEATH runs it in a child process, so this one carries on and can take the block
    // again.
    EXPECT_DEATH(static_cast<void>(*static_cast<Bone* volatile*>(&node->frame)), "use-after-poison");
    CollisionNode* again = pool.AllocNode();
    again->frame = nullptr;
    pool.FreeNode(again);
#else
    GTEST_SKIP() << "freed blocks are watched under AddressSanitizer only";
#endif
}
