/*
 * Hands out bone-sized slots from fixed blocks and takes them back. Three records must agree: each
 * block's free bits, the set of blocks with a free slot, and the total that tells Alloc whether to
 * add a block. An address-ordered map leads a freed pointer back to its block. Free slots stay
 * poisoned, so a slot is unpoisoned before construction and poisoned again after destruction.
 */
#include "model/BonePool.h"

#include "model/Bone.h"

#include "core/PoisonedMemory.h"

#include <iterator>
#include <new>

namespace {

// Rounded up to the bone's alignment, then to the poison granule, so that poisoning one slot does
// not touch its neighbour.
constexpr std::size_t NodeSize =
    RoundToPoisonGranule((sizeof(Bone) + alignof(Bone) - 1) / alignof(Bone) * alignof(Bone));
constexpr std::size_t BytesPerBlock = NodeSize * BonePool::nodesPerBlock;
static_assert(alignof(Bone) <= alignof(std::max_align_t), "pool blocks are aligned for any bone");
static_assert(BonePool::nodesPerBlock == 64, "a block's free slots are the bits of one 64-bit word");
constexpr std::uint64_t AllSlotsFree = ~std::uint64_t{0};

std::uint64_t SlotBit(std::size_t slot) { return std::uint64_t{1} << slot; }

// The lowest slot whose bit is set; the word is not 0.
std::size_t LowestSetBit(std::uint64_t bits) { return static_cast<std::size_t>(__builtin_ctzll(bits)); }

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
    block.freeSlots = AllSlotsFree;
    // Read before the push_back below, so blocks.size() is the index the new block will get.
    blockAtAddress[reinterpret_cast<std::uintptr_t>(block.memory)] = blocks.size();
    blocksWithRoom.insert(blocks.size());
    blocks.push_back(block);
    totalFree += nodesPerBlock;
}

Bone* BonePool::Alloc() {
    if (totalFree == 0) {
        AddBlock();
    }
    const std::size_t index = *blocksWithRoom.begin();
    Block& block = blocks[index];
    const std::size_t slot = LowestSetBit(block.freeSlots);
    block.freeSlots &= ~SlotBit(slot);
    // The block came from the first entry of the set, so begin() is the entry to drop once its
    // last slot is taken.
    if (block.freeSlots == 0) {
        blocksWithRoom.erase(blocksWithRoom.begin());
    }
    --totalFree;
    unsigned char* node = block.memory + slot * NodeSize;
    UnpoisonUsedBlock(node, NodeSize);
    return new (node) Bone();
}

void BonePool::Free(Bone* bone) {
    // Compared as integers: pointers into different blocks are not ordered.
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(bone);
    // Finds the first block that starts beyond the address; only the block before that one can
    // contain it.
    auto after = blockAtAddress.upper_bound(at);
    if (after == blockAtAddress.begin()) {
        return;
    }
    const auto [start, index] = *std::prev(after);
    const std::uintptr_t offset = at - start;
    const std::size_t slot = offset / NodeSize;
    // The offset test has to come first: slot is below 64 only inside the block, and a shift by 64
    // or more is undefined.
    if (offset >= BytesPerBlock || offset % NodeSize != 0 || (blocks[index].freeSlots & SlotBit(slot)) != 0) {
        return;
    }
    // The destructor frees the bone's own children, which may change other blocks' records.
    bone->~Bone();
    PoisonFreeBlock(bone, NodeSize);
    // Looked up after the destructor, so that the test for a full block sees slots given back by
    // children in the same block.
    Block& block = blocks[index];
    if (block.freeSlots == 0) {
        blocksWithRoom.insert(index);
    }
    block.freeSlots |= SlotBit(slot);
    ++totalFree;
}

Bone* NewBone() { return BonePool::Instance().Alloc(); }

void FreeBone(Bone* bone) {
    // Tests g_pool itself, because Instance() would make the pool anew after shutdown.
    if (g_pool && bone) {
        g_pool->Free(bone);
    }
}
