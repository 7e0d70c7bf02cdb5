#pragma once

#include <cstddef>
#include <cstdint>
#include <list>

#include "core/ScopedLock.h"
#include "render/RenderLock.h"

// The live records of one resource kind, newest first. Every change and every walk happens under
// the RenderLock, since worker threads load and release resources while the main thread draws.
template <typename Record>
class ResourceRegistry {
public:
    void AddFront(Record* record) { records.push_front(record); }
    void Remove(Record* record) {
        for (auto it = records.begin(); it != records.end(); ++it)
            if (*it == record) {
                records.erase(it);
                return;
            }
    }
    // The first record, newest first, for which the predicate holds; null when none does.
    template <typename Predicate>
    Record* FindFirst(Predicate predicate) const {
        for (Record* record : records)
            if (predicate(*record)) return record;
        return nullptr;
    }
    template <typename Function>
    void ForEach(Function function) const {
        for (Record* record : records) function(*record);
    }
    std::size_t Count() const { return records.size(); }

private:
    std::list<Record*> records;
};

// The registry of a record kind. It is never destroyed, so that handles in static storage may still
// release their records after every other static object has gone.
template <typename Record>
ResourceRegistry<Record>& RegistryOf() {
    static ResourceRegistry<Record>* const registry = new ResourceRegistry<Record>;
    return *registry;
}

// A handle over a shared, reference-counted record (a Record has an int32_t referenceCount). Copies
// add a reference and moves hand the one they hold over; Release drops one, and the last one
// unregisters the record, lets the back end free its device objects (Derived::ReleaseDeviceObject)
// and frees the record. Counts and the registry change under the RenderLock.
template <typename Derived, typename Record>
class SharedHandle {
public:
    SharedHandle() = default;
    SharedHandle(const SharedHandle& other) { Share(other.record); }
    SharedHandle& operator=(const SharedHandle& other) {
        if (other.record != record) {
            Release();
            Share(other.record);
        }
        return *this;
    }
    SharedHandle(SharedHandle&& other) noexcept : record(other.record) { other.record = nullptr; }
    SharedHandle& operator=(SharedHandle&& other) noexcept {
        if (&other != this) {
            Release();
            record = other.record;
            other.record = nullptr;
        }
        return *this;
    }
    ~SharedHandle() { Release(); }

    // The handle is empty afterwards in every case.
    void Release() {
        if (!record) return;
        ScopedLock lock(RenderLock);
        Record* const old = record;
        record = nullptr;
        if (--old->referenceCount > 0) return;
        RegistryOf<Record>().Remove(old);
        Derived::ReleaseDeviceObject(*old);
        delete old;
    }
    bool IsEmpty() const { return record == nullptr; }
    Record* GetRecord() const { return record; }

protected:
    // Takes a reference to a registered record (null empties nothing and takes nothing). The handle
    // must be empty.
    void Share(Record* shared) {
        if (!shared) return;
        ScopedLock lock(RenderLock);
        ++shared->referenceCount;
        record = shared;
    }
    // Releases what the handle holds, then makes a fresh record with one reference at the front of
    // the registry.
    Record& NewRecord() {
        Release();
        ScopedLock lock(RenderLock);
        record = new Record{};
        record->referenceCount = 1;
        RegistryOf<Record>().AddFront(record);
        return *record;
    }

    Record* record = nullptr;
};
