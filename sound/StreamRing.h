#pragma once

#include <cstdint>

class SoundBuffer;
struct SoundItem;

// Streamed items play a 100000-byte looping buffer that is refilled one half at a time, a half
// once the play cursor has left it.
constexpr int StreamRingBytes = 100000;
constexpr int StreamHalfBytes = 50000;

// Writes bytes into a locked piece; returns false when it ran dry (the rest of the piece keeps its
// old bytes).
using PieceFiller = bool (*)(void* context, uint8_t* destination, uint32_t bytes);

// Locks bytes at offset (two pieces when the range wraps) and fills each piece with fill; stops at
// the first piece that runs dry. False for 0 bytes or a failed lock; else whether nothing ran dry.
bool FillBufferRange(SoundBuffer& buffer, uint32_t offset, uint32_t bytes, PieceFiller fill, void* context);

// Zeroes bytes at offset; false for 0 bytes or a failed lock.
bool WriteSilence(SoundBuffer& buffer, uint32_t offset, uint32_t bytes);

// A half of silence after the data has ended: the first sets remaining to -1, the second
// finishes the item's controller. False when the buffer could not be locked.
bool WriteTrailingSilence(SoundItem& item, int offset);

// Decides from the cursors whether the half at the item's nextWrite may be written now; when the
// play cursor stands on it, nextWrite moves to the write cursor first.
bool IsNextHalfWritable(SoundItem& item);

// After a half was written: lastWrite = nextWrite, nextWrite moves on by a half.
void AdvanceNextHalf(SoundItem& item);
