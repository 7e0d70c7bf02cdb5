#pragma once

#include "sound/FmSynth.h"
#include "sound/SynthVoice.h"

// Gunshots and hits on trees and ground: FM with envelopes set by the caller (start, attack, peak,
// duration, end; seconds). Done once the amplitude table is exhausted at an end value of 0.
class FmVoice : public SynthVoice {
public:
    FmVoice(float carrier, float modulator);

    int Render(int16_t* destination, int count) override;
    bool IsDone() const override { return fm.Ended(); }

    void SetRatioEnvelope(float start, float attack, float peak, float duration, float end);
    void SetIndexEnvelope(float start, float attack, float peak, float duration, float end);
    void SetAmplitudeEnvelope(float start, float attack, float peak, float duration, float end);
    // Jumps the amplitude to the last point of its table.
    void FinishEnvelope();

    const FmState& State() const { return fm; }

protected:
    FmState fm;
};

// Explosions: FM over a decaying random walk, with envelopes built from the duration and the
// game's random generator. The first 15 ms are noise only; the start is hard-clipped.
class FmNoiseVoice : public FmVoice {
public:
    FmNoiseVoice(float carrier, float modulator, float duration);

    int Render(int16_t* destination, int count) override;

    const NoiseWalk& Noise() const { return walk; }

private:
    NoiseWalk walk;
};
