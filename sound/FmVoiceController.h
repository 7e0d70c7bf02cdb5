#pragma once

#include "core/Vec3.h"
#include "sound/FmSynth.h"
#include "sound/SoundController.h"
#include "sound/SoundManager.h"

class SoundBuffer;

// The explosion generator played through a generated sound item (a pooled 3D buffer streamed like
// the Ogg instances) instead of the synthesiser threads. Always auto-free; its item owns it.
class FmVoiceController : public SoundController {
public:
    FmVoiceController(float carrier, float modulator, float duration);

    bool IsFinished() const override { return !alive; }
    bool IsAutoFree() const override { return true; }
    void Finish() override { alive = false; }
    void Update(SoundItem& item, float dt) override;
    int Render(int16_t* destination, int count) override;

    const FmState& State() const { return fm; }

private:
    FmState fm;
    NoiseWalk walk;
};

// Starts an FmVoiceController at a position.
struct FmVoiceRequest {
    FmVoiceRequest(float carrier, float modulator, float duration)
        : carrier(carrier), modulator(modulator), duration(duration) {}

    // The id of the generated item, or 0 when none could be made (the controller is then gone).
    SoundId Play(Vec3 position);

    float carrier;
    float modulator;
    float duration;
    FmVoiceController* controller = nullptr;  // the one started; it belongs to its item
};

// Fills bytes at offset with the controller's samples; false when the generator ran dry or the
// buffer could not be locked.
bool WriteGenerated(SoundBuffer& buffer, uint32_t offset, uint32_t bytes, SoundController& controller);

// The generated counterpart of RefillOggStream: endless halves of generated sound until the
// generator runs dry, then two halves of silence and the controller is finished.
void RefillGeneratedStream(SoundItem& item);
