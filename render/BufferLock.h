#pragma once

// A scoped lock of a whole vertex or index buffer, taken and ended under the RenderLock. A lock of
// an empty handle, or one the device refuses, hands out no data.
template <typename Buffer>
class BufferLock {
public:
    // discard: the old contents may go; only dynamic buffers pass the hint on.
    BufferLock(const Buffer& buffer, bool discard);
    ~BufferLock();
    BufferLock(const BufferLock&) = delete;
    BufferLock& operator=(const BufferLock&) = delete;

    // False when the lock failed; else hands out the data and marks the buffer filled.
    bool GetData(void*& out) {
        if (!data) return false;
        buffer.GetRecord()->filled = true;
        out = data;
        return true;
    }

private:
    Buffer buffer;  // keeps the record alive while locked
    void* data = nullptr;
};
