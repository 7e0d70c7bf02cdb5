/*
 * Keeps a std::recursive_mutex in the lock's own bytes, built and destroyed by hand.
 */
#include "core/CriticalSection.h"

#include <mutex>
#include <new>

static_assert(sizeof(std::recursive_mutex) <= CriticalSection::StorageSize);

static std::recursive_mutex* Native(unsigned char* storage) {
    // A pointer to the byte array does not by itself denote the mutex made in it; launder gives
    // one that does.
    return std::launder(reinterpret_cast<std::recursive_mutex*>(storage));
}

CriticalSection::CriticalSection() { new (storage) std::recursive_mutex(); }
CriticalSection::~CriticalSection() { Native(storage)->~recursive_mutex(); }
void CriticalSection::Enter() { Native(storage)->lock(); }
void CriticalSection::Leave() { Native(storage)->unlock(); }
