/*
 * Keeps a CRITICAL_SECTION in the lock's own bytes and forwards each operation to Windows.
 */
#include "core/CriticalSection.h"

#include <windows.h>

static_assert(sizeof(CRITICAL_SECTION) <= CriticalSection::StorageSize);

static CRITICAL_SECTION* Native(unsigned char* storage) { return reinterpret_cast<CRITICAL_SECTION*>(storage); }

// Initialised where it will stay, since Windows does not allow a critical section to be moved or
// copied.
CriticalSection::CriticalSection() { InitializeCriticalSection(Native(storage)); }
CriticalSection::~CriticalSection() { DeleteCriticalSection(Native(storage)); }
void CriticalSection::Enter() { EnterCriticalSection(Native(storage)); }
void CriticalSection::Leave() { LeaveCriticalSection(Native(storage)); }
