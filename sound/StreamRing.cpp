/*
 * Writes data or silence into a sound buffer used as a ring, and tracks where the next half goes.
 * IsNextHalfWritable tells whether that half may be written, and AdvanceNextHalf moves on by one
 * half, wrapping at the ring's end.
 */
#include "sound/StreamRing.h"

#include "sound/SoundController.h"
#include "sound/SoundItem.h"

#include <cstring>

// A range that wraps past the buffer's end is locked as two pieces. The second is filled only if
// the first was, and the buffer is unlocked even when filling fails.
bool FillBufferRange(SoundBuffer& buffer, uint32_t offset, uint32_t bytes, PieceFiller fill, void* context) {
    if (bytes == 0) return false;
    LockedPieces pieces;
    if (!buffer.Lock(offset, bytes, false, pieces)) return false;
    bool full = fill(context, static_cast<uint8_t*>(pieces.first), pieces.firstBytes);
    if (full && pieces.second) full = fill(context, static_cast<uint8_t*>(pieces.second), pieces.secondBytes);
    buffer.Unlock(pieces);
    return full;
}

namespace {

bool FillZero(void*, uint8_t* destination, uint32_t bytes) {
    std::memset(destination, 0, bytes);
    return true;
}

}  // namespace

bool WriteSilence(SoundBuffer& buffer, uint32_t offset, uint32_t bytes) {
    return FillBufferRange(buffer, offset, bytes, &FillZero, nullptr);
}

// The first silent half sets remaining to -1, and the second finishes the controller. A failed
// write changes neither, so it can be tried again.
bool WriteTrailingSilence(SoundItem& item, int offset) {
    if (!WriteSilence(*item.buffer, offset, StreamHalfBytes)) return false;
    if (item.remaining == -1) {
        item.controller->Finish();
    } else {
        item.remaining = -1;
    }
    return true;
}

bool IsNextHalfWritable(SoundItem& item) {
    uint32_t play = 0;
    uint32_t write = 0;
    item.buffer->GetCurrentPosition(play, write);
    const int p = static_cast<int>(play);
    const int w = static_cast<int>(write);
    const int next = item.nextWrite;
    // The stretch from the play to the write cursor is still being read.
    if (w > p && p <= next && next <= w) return false;
    // Here the stretch wraps: with play at 9000 and write at 1000, a next position of 9500 or 500
    // is refused.
    if (w < p && (next >= p || next <= w)) return false;
    const int ahead = next < p ? next - p + StreamRingBytes : next - p;
    if (ahead > StreamHalfBytes) return false;
    if (next == p) item.nextWrite = w;
    item.nextWrite %= StreamRingBytes;
    return true;
}

void AdvanceNextHalf(SoundItem& item) {
    item.lastWrite = item.nextWrite;
    item.nextWrite = (item.nextWrite + StreamHalfBytes) % StreamRingBytes;
}
