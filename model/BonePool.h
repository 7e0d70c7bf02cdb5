#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class Bone;

// The one store of bones: blocks of 64 nodes, so that the many small trees of soldiers, scrap,
// weapons and trees cost no heap allocation per bone. Freed slots are reused lowest first in the
// first block with room. Neither a take nor a free walks the blocks: a land of many trees holds
// hundreds of thousands of bones. No lock is taken: bones are made and freed on the main thread.
class BonePool {
public:
    static constexpr int nodesPerBlock = 64;

    // Once at start-up; a second call does nothing.
    static void Create();
    // At shutdown: frees every block without running bone destructors. Frees after this are
    // ignored.
    static void DestroyInstance();
    // The pool, made on first use when start-up has not made it yet.
    static BonePool& Instance();
    static bool Exists();

    // A freshly constructed bone in the first free slot.
    Bone* Alloc();
    // Destroys and frees a live node; any other address (not in a block, not a slot start, a free
    // slot) is ignored.
    void Free(Bone* bone);

    int TotalFree() const { return totalFree; }
    std::size_t BlockCount() const { return blocks.size(); }

private:
    struct Block {
        unsigned char* memory;
        std::uint64_t freeSlots;  // bit i set: slot i is free
    };

    BonePool() = default;
    ~BonePool();
    BonePool(const BonePool&) = delete;
    BonePool& operator=(const BonePool&) = delete;
    void AddBlock();

    std::vector<Block> blocks;
    std::set<std::size_t> blocksWithRoom;                  // indices into blocks, in list order
    std::map<std::uintptr_t, std::size_t> blockAtAddress;  // a block's first byte, and its index
    int totalFree = 0;
};

// Bone::Alloc and Bone::Free on the global pool.
Bone* NewBone();
void FreeBone(Bone* bone);
