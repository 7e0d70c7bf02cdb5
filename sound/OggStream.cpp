#include "sound/OggStream.h"

#include "sound/OggDecoder.h"
#include "sound/SoundController.h"
#include "sound/SoundItem.h"
#include "sound/StreamRing.h"

#include <algorithm>
#include <cstring>

namespace {

bool FillDecoded(void* context, uint8_t* destination, uint32_t bytes) {
    OggDecoder& decoder = *static_cast<OggDecoder*>(context);
    uint32_t filled = 0;
    while (filled < bytes) {
        const int got = decoder.Read(destination + filled, static_cast<int>(bytes - filled));
        if (got <= 0) break;
        filled += static_cast<uint32_t>(got);
    }
    // A stream that yields less than its length asked for is not a failure, but the rest must be
    // silence: a pooled buffer still holds the sound it played before.
    std::memset(destination + filled, 0, bytes - filled);
    return true;
}

// Bytes from the loop start to the end of the sound, counted in the stream's own frame size.
int LoopBytes(const SoundItem& item, OggDecoder& decoder) {
    const int bytesPerFrame = 2 * decoder.Channels();
    return item.total - bytesPerFrame * item.loopStart;
}

// Writes a half of stream data at offset: the rest of the data, then for a looping item the data
// again from the loop start as often as the half needs, else silence. False when the first write
// could not lock the buffer; the item is then unchanged.
bool WriteStreamHalf(SoundItem& item, OggDecoder& decoder, int offset) {
    int left = StreamHalfBytes;
    int at = offset;
    while (left > 0) {
        const int bytes = std::min(item.remaining, left);
        const bool written =
            bytes > 0 ? WriteDecodedPcm(*item.buffer, at, bytes, decoder) : WriteSilence(*item.buffer, at, left);
        if (!written && left == StreamHalfBytes) return false;
        if (bytes <= 0) break;
        item.remaining -= bytes;
        left -= bytes;
        at = (at + bytes) % StreamRingBytes;
        if (item.remaining > 0) continue;
        decoder.Seek(item.loopStart);
        const int loopBytes = LoopBytes(item, decoder);
        if (item.loop && loopBytes > 0) item.remaining = loopBytes;
    }
    return true;
}

}  // namespace

bool WriteDecodedPcm(SoundBuffer& buffer, uint32_t offset, uint32_t bytes, OggDecoder& decoder) {
    return FillBufferRange(buffer, offset, bytes, &FillDecoded, &decoder);
}

void RefillOggStream(SoundItem& item, OggDecoder& decoder) {
    if (item.firstFill) {
        if (item.remaining > 0) {
            WriteStreamHalf(item, decoder, 0);
        } else {
            WriteSilence(*item.buffer, 0, StreamHalfBytes);
        }
        item.lastWrite = 0;
        item.nextWrite = StreamHalfBytes;
        item.buffer->Play(item.streaming || item.loop);
        item.firstFill = false;
        return;
    }
    if (!IsNextHalfWritable(item)) return;
    const bool written = item.remaining > 0 ? WriteStreamHalf(item, decoder, item.nextWrite)
                                            : WriteTrailingSilence(item, item.nextWrite);
    if (written) AdvanceNextHalf(item);
}
