#include "physics/collision/BlockPool.h"

#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/CollisionNode.h"

#include <functional>
#include <new>

namespace {

std::unique_ptr<BlockPool> boxPool;
std::unique_ptr<BlockPool> nodePool;

}  // namespace

BlockPool::BlockPool(std::size_t size) : blockSize(size), chunkBytes(static_cast<int>(size) * BlocksPerChunk) {}

void BlockPool::Grow() {
    Chunk& chunk = chunks.emplace_back();
    chunk.memory.reset(new unsigned char[static_cast<std::size_t>(chunkBytes)]);
    for (unsigned char& flag : chunk.isFree) {
        flag = 1;
    }
    chunk.freeCount = blocksPerChunk;
    freeBlocks += blocksPerChunk;
}

void BlockPool::Destroy() {
    chunks.clear();
    freeBlocks = 0;
}

void* BlockPool::TakeBlock() {
    if (freeBlocks == 0) {
        Grow();
    }
    for (Chunk& chunk : chunks) {
        if (chunk.freeCount == 0) {
            continue;
        }
        for (int block = 0; block < blocksPerChunk; ++block) {
            if (chunk.isFree[block]) {
                chunk.isFree[block] = 0;
                --chunk.freeCount;
                --freeBlocks;
                return chunk.memory.get() + static_cast<std::size_t>(block) * blockSize;
            }
        }
    }
    return nullptr;
}

BlockPool::Chunk* BlockPool::FindUsedBlock(const void* pointer, int& block) {
    const auto* p = static_cast<const unsigned char*>(pointer);
    std::less<const unsigned char*> before;
    for (Chunk& chunk : chunks) {
        const unsigned char* start = chunk.memory.get();
        if (before(p, start) || !before(p, start + chunkBytes)) {
            continue;
        }
        const std::size_t offset = static_cast<std::size_t>(p - start);
        block = static_cast<int>(offset / blockSize);
        if (block >= blocksPerChunk || offset % blockSize != 0 || chunk.isFree[block]) {
            return nullptr;
        }
        return &chunk;
    }
    return nullptr;
}

void BlockPool::ReturnBlock(Chunk& chunk, int block) {
    chunk.isFree[block] = 1;
    ++chunk.freeCount;
    ++freeBlocks;
}

BoxTreeNode* BlockPool::AllocBox() { return new (TakeBlock()) BoxTreeNode(); }

CollisionNode* BlockPool::AllocNode() { return new (TakeBlock()) CollisionNode(); }

void BlockPool::FreeBox(BoxTreeNode* node) {
    int block = 0;
    if (Chunk* chunk = FindUsedBlock(node, block)) {
        node->~BoxTreeNode();
        ReturnBlock(*chunk, block);
    }
}

void BlockPool::FreeNode(CollisionNode* node) {
    int block = 0;
    if (Chunk* chunk = FindUsedBlock(node, block)) {
        node->~CollisionNode();
        ReturnBlock(*chunk, block);
    }
}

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
