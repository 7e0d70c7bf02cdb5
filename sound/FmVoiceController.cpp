/*
 * Streams the explosion generator into a looping sound buffer, one half at a time. A request
 * creates the controller and hands it to a sound item; updates then reach RefillGeneratedStream,
 * which pulls samples through Render and turns to silence when they stop.
 */
#include "sound/FmVoiceController.h"

#include "sound/SoundItem.h"
#include "sound/StreamRing.h"

FmVoiceController::FmVoiceController(float carrier, float modulator, float duration)
    : SoundController(SoundKind::Generated3D) {
    fm.carrier = carrier;
    fm.modulator = modulator;
    SetUpNoiseBurst(fm, walk, duration, 10.0f, 4.2f);
}

void FmVoiceController::Update(SoundItem& item, float) { RefillGeneratedStream(item); }

int FmVoiceController::Render(int16_t* destination, int count) {
    return RenderFmNoise(fm, walk, NoiseSeed.controller, destination, count);
}

SoundId FmVoiceRequest::Play(Vec3 position) {
    FmVoiceController* started = new FmVoiceController(carrier, modulator, duration);
    const SoundId id = SoundManager::PlayGenerated3D(started, position);
    // An id of 0 means no item took the controller, so it is deleted here; otherwise the item owns
    // it.
    if (id == 0) {
        delete started;
        return 0;
    }
    controller = started;
    return id;
}

namespace {

bool FillGenerated(void* context, uint8_t* destination, uint32_t bytes) {
    SoundController& controller = *static_cast<SoundController*>(context);
    int16_t* samples = reinterpret_cast<int16_t*>(destination);
    int missing = static_cast<int>(bytes / 2);
    while (missing > 0) {
        // Render returns bytes while missing counts 16-bit samples, hence the halving: 400 bytes
        // move the pointer on by 200.
        const int written = controller.Render(samples, missing) / 2;
        if (written <= 0) return false;
        samples += written;
        missing -= written;
    }
    return true;
}

}  // namespace

bool WriteGenerated(SoundBuffer& buffer, uint32_t offset, uint32_t bytes, SoundController& controller) {
    return FillBufferRange(buffer, offset, bytes, &FillGenerated, &controller);
}

void RefillGeneratedStream(SoundItem& item) {
    // The first half is filled before Play so that playback starts on generated sound; the second
    // half is next in line.
    if (item.firstFill) {
        WriteGenerated(*item.buffer, 0, StreamHalfBytes, *item.controller);
        item.lastWrite = 0;
        item.nextWrite = StreamHalfBytes;
        item.buffer->Play(true);
        item.firstFill = false;
        return;
    }
    if (!IsNextHalfWritable(item)) return;
    if (item.remaining > 0) {
        if (!WriteGenerated(*item.buffer, item.nextWrite, StreamHalfBytes, *item.controller)) {
            // The fill may have stopped partway, so the whole half is overwritten. Clearing
            // remaining sends later calls to the trailing silence.
            WriteSilence(*item.buffer, item.nextWrite, StreamHalfBytes);
            item.remaining = 0;
        }
    } else {
        WriteTrailingSilence(item, item.nextWrite);
    }
    AdvanceNextHalf(item);
}
