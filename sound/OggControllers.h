#pragma once

#include "sound/OggDecoder.h"
#include "sound/SoundController.h"

// A streamed Ogg instance with its own decoder and a fade-out that ends it: the volume falls
// linearly from the instance's starting volume to -30 dB over the fade, then the controller is
// finished and, being auto-free, its item is freed.
class OggStreamController : public SoundController {
public:
    static constexpr float FadeTarget = -3000.0f;

    bool IsFinished() const override { return !alive; }
    bool IsAutoFree() const override { return autoFree; }
    void Finish() override { alive = false; }
    void Update(SoundItem& item, float dt) override;
    void CloseStream() override { decoder.Clear(); }
    void StartFadeOut() override;

    void SetAutoFree(bool on) { autoFree = on; }
    // The stream half of Update.
    void RefillStream(SoundItem& item);

    bool fading = false;
    bool autoFree = false;
    float fadeDuration = 0.0f;
    int volume = 0;  // the volume a fade starts from
    float fadeVolume = 0.0f;
    float fadeElapsed = 0.0f;
    float fadeStart = 0.0f;
    float fadeTarget = 0.0f;
    float fadeDelta = 0.0f;
    float fadeLength = 0.0f;
    OggDecoder decoder;

protected:
    OggStreamController(SoundKind kind, float fadeSeconds, bool readsStartVolume)
        : SoundController(kind), fadeSeconds(fadeSeconds), readsStartVolume(readsStartVolume) {}

private:
    const float fadeSeconds;
    const bool readsStartVolume;  // takes the buffer's volume as the fade's start at the first fill
};

// Music and interface sounds (2D); fades out over 2 seconds.
class OggMusicController : public OggStreamController {
public:
    OggMusicController() : OggStreamController(SoundKind::Streamed2D, 2.0f, true) {}
};

// Positional effects (3D); fades out over 0.2 seconds from volume 0.
class OggEffectController : public OggStreamController {
public:
    OggEffectController() : OggStreamController(SoundKind::Streamed3D, 0.2f, false) {}
};
