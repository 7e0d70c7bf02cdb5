#pragma once

// Asks the caches for the line holding address, which a later step will read; nothing else
// happens, and an address that is not mapped is no fault. Walks over scattered records issue these
// for the records they will reach next, so that the waits for memory overlap.
inline void Prefetch(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    static_cast<void>(address);
#endif
}
