#pragma once

// A re-entrant lock: the same thread may enter it again and must leave it as often as it entered.
// Windows builds hold a CRITICAL_SECTION in place, the host a std::recursive_mutex. Code enters it
// only through ScopedLock.
class CriticalSection {
public:
    CriticalSection();
    ~CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter();
    void Leave();

    // Room for the platform object, which is constructed in place (checked by static_asserts).
    static constexpr unsigned StorageSize = 64;

private:
    alignas(16) unsigned char storage[StorageSize];
};
