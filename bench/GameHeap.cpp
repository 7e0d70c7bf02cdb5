/*
 * Replaces the global new and delete so that each block they hand out adds its size to one shared
 * atomic total and each block given back takes the same size off. The throwing forms go through a
 * retry loop around the plain allocation, the nothrow forms call that allocation directly, and
 * every delete ends in one release. Under a sanitizer none of this is compiled, so the total stays
 * at zero.
 */
#include "GameHeap.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define GAME_HEAP_UNDER_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GAME_HEAP_UNDER_SANITIZER 1
#endif

namespace {

std::atomic<long long> liveBytes{0};

}  // namespace

#ifdef GAME_HEAP_UNDER_SANITIZER

bool GameHeap::Counting() { return false; }

#else

bool GameHeap::Counting() { return true; }

namespace {

// The usable size, not the size asked for: delete is not always told the size, and both sides
// must count the same figure.
void* Allocate(std::size_t size, std::size_t alignment) {
    // malloc may answer a request for zero bytes with null, which the callers would take for
    // exhausted memory.
    if (size == 0) size = 1;
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes at alignment 64 become 163 / 64 * 64 = 128.
    void* block = alignment <= alignof(std::max_align_t)
                      ? std::malloc(size)
                      : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (block) liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
    return block;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    // A handler may free memory, so the request is tried again after each call; the loop ends with
    // a block, with an exception from the handler, or with bad_alloc once none is installed.
    for (;;) {
        if (void* block = Allocate(size, alignment)) return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void Release(void* block) {
    if (!block) return;
    // The size has to be read before free, after which the block may no longer be asked about.
    liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
    std::free(block);
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
// One release serves every form, since free takes blocks from both malloc and aligned_alloc.
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

#endif

long GameHeap::LiveKilobytes() { return static_cast<long>(liveBytes.load(std::memory_order_relaxed) / 1024); }
