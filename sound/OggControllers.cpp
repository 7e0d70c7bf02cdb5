/*
 * Each update first refills the stream and then, while a fade runs, moves the buffer's volume
 * along a straight line; reaching the target ends the controller.
 */
#include "sound/OggControllers.h"

#include "core/ClampToInt.h"
#include "sound/OggStream.h"
#include "sound/SoundItem.h"

void OggStreamController::Update(SoundItem& item, float dt) {
    // Must come before the refill, which clears firstFill.
    if (readsStartVolume && item.firstFill) item.buffer->GetVolume(volume);
    RefillStream(item);
    if (!fading) return;
    fadeElapsed += dt;
    const bool ended = fadeElapsed >= fadeLength;
    // From -1000 over 2 seconds the delta is -2000, so after 0.5 seconds the volume is 0.25 *
    // -2000 - 1000 = -1500.
    fadeVolume = ended ? fadeTarget : fadeElapsed / fadeLength * fadeDelta + fadeStart;
    item.buffer->SetVolume(ClampToInt(fadeVolume, "a sound's volume"));
    if (ended) {
        alive = false;
        fading = false;
    }
}

void OggStreamController::RefillStream(SoundItem& item) { RefillOggStream(item, decoder); }

void OggStreamController::StartFadeOut() {
    fadeDuration = fadeSeconds;
    fading = true;
    fadeStart = fadeVolume = static_cast<float>(volume);
    fadeElapsed = 0.0f;
    fadeTarget = FadeTarget;
    fadeDelta = FadeTarget - fadeStart;
    fadeLength = fadeDuration;
    autoFree = true;
}
