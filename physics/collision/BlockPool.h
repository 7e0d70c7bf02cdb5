#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

struct BoxTreeNode;
struct CollisionNode;

// A fixed-block allocator: blocks come from chunks of 64 and keep their address while in use.
// Chunks are never given back before the pool is destroyed. Freeing anything that is not a used
// block of this pool is ignored. A block is always the lowest free one of the first chunk with room;
// the chunks with room and the chunks by address are indexed, so taking and freeing a block stay
// cheap however many soldiers' trees the pool holds.
class BlockPool {
public:
    static constexpr int BlocksPerChunk = 64;

    explicit BlockPool(std::size_t blockSize);
    // Frees the memory without running the destructors of records still in use.
    ~BlockPool() { Destroy(); }
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    BoxTreeNode* AllocBox();
    CollisionNode* AllocNode();
    void FreeBox(BoxTreeNode* node);
    void FreeNode(CollisionNode* node);

    void Grow();
    void Destroy();

    int FreeBlocks() const { return freeBlocks; }
    int ChunkCount() const { return static_cast<int>(chunks.size()); }

private:
    struct Chunk {
        std::unique_ptr<unsigned char[]> memory;
        unsigned char isFree[BlocksPerChunk];
        int freeCount;
    };

    // An unused block, its flag already cleared and the counts lowered.
    void* TakeBlock();
    // The chunk and block number of a used block starting at pointer, or null.
    Chunk* FindUsedBlock(const void* pointer, std::size_t& position, int& block);
    void ReturnBlock(Chunk& chunk, std::size_t position, int block);

    std::vector<std::unique_ptr<Chunk>> chunks;
    std::set<std::size_t> chunksWithRoom;                     // positions in chunks
    std::map<const unsigned char*, std::size_t> chunkStarts;  // block memory -> position in chunks
    int blocksPerChunk = BlocksPerChunk;
    std::size_t blockSize;
    int chunkBytes;
    int freeBlocks = 0;
};

// The two global pools, made at start-up and destroyed at shutdown.
void CreateCollisionPools();
void DestroyCollisionPools();
BlockPool* BoxPool();
BlockPool* NodePool();

// Over the global pools; a missing pool is made on first use.
BoxTreeNode* AllocBoxNode();
void FreeBoxNode(BoxTreeNode* node);
// The node's children's subtrees first, then the node.
void FreeBoxTree(BoxTreeNode* node);
CollisionNode* AllocCollisionNode();
void FreeCollisionNode(CollisionNode* node);
