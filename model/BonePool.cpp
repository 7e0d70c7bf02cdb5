#include "model/BonePool.h"

#include "model/Bone.h"

#include "core/PoisonedMemory.h"

#include <new>

namespace {

constexpr std::size_t NodeSize =
    RoundToPoisonGranule((sizeof(Bone) + alignof(Bone) - 1) / alignof(Bone) * alignof(Bone));
constexpr std::size_t BytesPerBlock = NodeSize * BonePool::nodesPerBlock;
static_assert(alignof(Bone) <= alignof(std::max_align_t), "pool blocks are aligned for any bone");

BonePool* g_pool = nullptr;

}  // namespace

void BonePool::Create() {
    if (!g_pool) {
        g_pool = new BonePool;
    }
}

void BonePool::DestroyInstance() {
    delete g_pool;
    g_pool = nullptr;
}

BonePool& BonePool::Instance() {
    Create();
    return *g_pool;
}

bool BonePool::Exists() { return g_pool != nullptr; }

BonePool::~BonePool() {
    for (Block& block : blocks) {
        UnpoisonUsedBlock(block.memory, BytesPerBlock);
        delete[] block.memory;
    }
}

void BonePool::AddBlock() {
    Block block;
    block.memory = new unsigned char[BytesPerBlock];
    PoisonFreeBlock(block.memory, BytesPerBlock);
    for (bool& free : block.free) {
        free = true;
    }
    block.freeCount = nodesPerBlock;
    blocks.push_back(block);
    totalFree += nodesPerBlock;
}

Bone* BonePool::Alloc() {
    if (totalFree == 0) {
        AddBlock();
    }
    for (Block& block : blocks) {
        if (block.freeCount == 0) {
            continue;
        }
        for (int slot = 0; slot < nodesPerBlock; ++slot) {
            if (block.free[slot]) {
                block.free[slot] = false;
                --block.freeCount;
                --totalFree;
                UnpoisonUsedBlock(block.memory + slot * NodeSize, NodeSize);
                return new (block.memory + slot * NodeSize) Bone();
            }
        }
    }
    return nullptr;
}

void BonePool::Free(Bone* bone) {
    const unsigned char* address = reinterpret_cast<const unsigned char*>(bone);
    for (Block& block : blocks) {
        // Compared as integers: pointers into different blocks are not ordered.
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block.memory);
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(address);
        if (at < start || at >= start + BytesPerBlock) {
            continue;
        }
        const std::uintptr_t offset = at - start;
        const std::size_t slot = offset / NodeSize;
        if (offset % NodeSize != 0 || slot >= nodesPerBlock || block.free[slot]) {
            return;
        }
        bone->~Bone();
        PoisonFreeBlock(bone, NodeSize);
        block.free[slot] = true;
        ++block.freeCount;
        ++totalFree;
        return;
    }
}

Bone* NewBone() { return BonePool::Instance().Alloc(); }

void FreeBone(Bone* bone) {
    if (g_pool && bone) {
        g_pool->Free(bone);
    }
}
