/*
 * Hands out memory for box tree nodes and collision nodes from two pools, each made of chunks cut
 * into equal blocks. Allocation takes a free block and constructs the node in it; freeing looks
 * the block up by address, destroys the node and marks the block free for reuse. Free blocks stay
 * poisoned, so a memory checker can report stray use. The flags, the counts and chunksWithRoom
 * describe the same state and must change together.
 */
#include "physics/collision/BlockPool.h"

#include "core/PoisonedMemory.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/CollisionNode.h"

#include <functional>
#include <iterator>
#include <new>

namespace {

std::unique_ptr<BlockPool> boxPool;
std::unique_ptr<BlockPool> nodePool;

}  // namespace

// chunkBytes is computed from the rounded blockSize, so blockSize must be declared before it in
// the class.
BlockPool::BlockPool(std::size_t size)
    : blockSize(RoundToPoisonGranule(size)), chunkBytes(static_cast<int>(blockSize) * BlocksPerChunk) {}

void BlockPool::Grow() {
    Chunk& chunk = *chunks.emplace_back(std::make_unique<Chunk>());
    chunk.memory.reset(new unsigned char[static_cast<std::size_t>(chunkBytes)]);
    PoisonFreeBlock(chunk.memory.get(), static_cast<std::size_t>(chunkBytes));
    for (unsigned char& flag : chunk.isFree) {
        flag = 1;
    }
    chunk.freeCount = blocksPerChunk;
    freeBlocks += blocksPerChunk;
    // A chunk is known by its index, which stays valid because chunks are only appended until
    // Destroy drops them all.
    chunksWithRoom.insert(chunks.size() - 1);
    chunkStarts.emplace(chunk.memory.get(), chunks.size() - 1);
}

// Nodes still handed out lose their memory without their destructors running, so pointers into the
// pool must not be used afterwards.
void BlockPool::Destroy() {
    for (const std::unique_ptr<Chunk>& chunk : chunks) {
        UnpoisonUsedBlock(chunk->memory.get(), static_cast<std::size_t>(chunkBytes));
    }
    chunks.clear();
    chunksWithRoom.clear();
    chunkStarts.clear();
    freeBlocks = 0;
}

void* BlockPool::TakeBlock() {
    if (freeBlocks == 0) {
        Grow();
    }
    const std::size_t position = *chunksWithRoom.begin();
    Chunk& chunk = *chunks[position];
    for (int block = 0; block < blocksPerChunk; ++block) {
        if (chunk.isFree[block]) {
            chunk.isFree[block] = 0;
            --freeBlocks;
            // A chunk that has just become full leaves the set, so the first entry has room for
            // the next call.
            if (--chunk.freeCount == 0) {
                chunksWithRoom.erase(chunksWithRoom.begin());
            }
            unsigned char* taken = chunk.memory.get() + static_cast<std::size_t>(block) * blockSize;
            UnpoisonUsedBlock(taken, blockSize);
            return taken;
        }
    }
    return nullptr;
}

// Null means that the pointer is not the start of a block in use here: it lies outside the chunks,
// inside a block, or in a block already free. With blocks of 64 bytes, offset 128 is block 2,
// while 130 leaves a remainder of 2 and is refused.
BlockPool::Chunk* BlockPool::FindUsedBlock(const void* pointer, std::size_t& position, int& block) {
    const auto* p = static_cast<const unsigned char*>(pointer);
    // The last chunk starting at or before the pointer is the only one that can hold it.
    auto after = chunkStarts.upper_bound(p);
    if (after == chunkStarts.begin()) {
        return nullptr;
    }
    const auto [start, index] = *std::prev(after);
    // std::less gives a defined order even for pointers into separate allocations.
    if (!std::less<const unsigned char*>()(p, start + chunkBytes)) {
        return nullptr;
    }
    const std::size_t offset = static_cast<std::size_t>(p - start);
    block = static_cast<int>(offset / blockSize);
    Chunk& chunk = *chunks[index];
    if (offset % blockSize != 0 || chunk.isFree[block]) {
        return nullptr;
    }
    position = index;
    return &chunk;
}

void BlockPool::ReturnBlock(Chunk& chunk, std::size_t position, int block) {
    PoisonFreeBlock(chunk.memory.get() + static_cast<std::size_t>(block) * blockSize, blockSize);
    chunk.isFree[block] = 1;
    // A count of zero before the increment means the chunk was full and missing from the set, so
    // it is put back.
    if (chunk.freeCount++ == 0) {
        chunksWithRoom.insert(position);
    }
    ++freeBlocks;
}

BoxTreeNode* BlockPool::AllocBox() { return new (TakeBlock()) BoxTreeNode(); }

CollisionNode* BlockPool::AllocNode() { return new (TakeBlock()) CollisionNode(); }

// The destructor must run before ReturnBlock poisons the memory. A pointer that FindUsedBlock
// refuses, such as one freed twice, is ignored.
void BlockPool::FreeBox(BoxTreeNode* node) {
    std::size_t position = 0;
    int block = 0;
    if (Chunk* chunk = FindUsedBlock(node, position, block)) {
        node->~BoxTreeNode();
        ReturnBlock(*chunk, position, block);
    }
}

void BlockPool::FreeNode(CollisionNode* node) {
    std::size_t position = 0;
    int block = 0;
    if (Chunk* chunk = FindUsedBlock(node, position, block)) {
        node->~CollisionNode();
        ReturnBlock(*chunk, position, block);
    }
}

// Creates only the pool that is absent, so repeated calls keep existing nodes, and the allocators
// below can call it every time.
void CreateCollisionPools() {
    if (!boxPool) {
        boxPool = std::make_unique<BlockPool>(sizeof(BoxTreeNode));
    }
    if (!nodePool) {
        nodePool = std::make_unique<BlockPool>(sizeof(CollisionNode));
    }
}

void DestroyCollisionPools() {
    boxPool.reset();
    nodePool.reset();
}

BlockPool* BoxPool() { return boxPool.get(); }
BlockPool* NodePool() { return nodePool.get(); }

BoxTreeNode* AllocBoxNode() {
    CreateCollisionPools();
    return boxPool->AllocBox();
}

void FreeBoxNode(BoxTreeNode* node) {
    if (boxPool && node) {
        boxPool->FreeBox(node);
    }
}

// Children go first, because freeing the node poisons the memory that holds their pointers. Null
// children end the recursion.
void FreeBoxTree(BoxTreeNode* node) {
    if (!node) {
        return;
    }
    for (BoxTreeNode* child : node->children) {
        FreeBoxTree(child);
    }
    FreeBoxNode(node);
}

CollisionNode* AllocCollisionNode() {
    CreateCollisionPools();
    return nodePool->AllocNode();
}

void FreeCollisionNode(CollisionNode* node) {
    if (nodePool && node) {
        nodePool->FreeNode(node);
    }
}
