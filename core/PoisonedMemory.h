#pragma once

#include <cstddef>

// Blocks that a pool holds free are poisoned under AddressSanitizer, so that a read or write through
// a pointer kept past the free is reported as on the heap. Without the sanitizer both are no-ops.
#if defined(__SANITIZE_ADDRESS__)
#define KEXO_POISON_FREE_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEXO_POISON_FREE_BLOCKS 1
#endif
#endif

#ifdef KEXO_POISON_FREE_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

// The sanitizer watches memory in granules of this many bytes: a pool's blocks are multiples of it,
// so that poisoning one never covers part of its neighbour.
constexpr std::size_t PoisonGranule = 8;

constexpr std::size_t RoundToPoisonGranule(std::size_t bytes) {
    return (bytes + PoisonGranule - 1) / PoisonGranule * PoisonGranule;
}

inline void PoisonFreeBlock([[maybe_unused]] const void* block, [[maybe_unused]] std::size_t bytes) {
#ifdef KEXO_POISON_FREE_BLOCKS
    ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}

inline void UnpoisonUsedBlock([[maybe_unused]] const void* block, [[maybe_unused]] std::size_t bytes) {
#ifdef KEXO_POISON_FREE_BLOCKS
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
}
