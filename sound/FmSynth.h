#pragma once

#include "sound/SynthEnvelope.h"

#include <cstdint>

// The frequency-modulation generator shared by the FM voices and the generated-sound controller:
// sin(index sin(2 pi modulator t) + 2 pi ratio carrier t) x amplitude, with ratio, index and
// amplitude following their envelopes.
struct FmState {
    float time = 0.0f;
    float carrier = 0.0f;
    float modulator = 0.0f;
    Envelope ratio;
    Envelope index;
    Envelope amplitude;

    float Sample() const;
    // After each sample: every envelope steps and the time moves on by one sample.
    void Step();
    // The amplitude table is exhausted and ends at exactly 0.
    bool Ended() const { return amplitude.AtLastPoint() && amplitude.value == 0.0f; }
};

// The random walk added to the explosions: each sample moves it by up to 0.15 either way (held
// within -1 .. 1), scaled by a gain that falls by 8e-5 a sample to 0.
struct NoiseWalk {
    float noise = 0.0f;
    float gain = 0.0f;

    float Next(uint32_t& seed);
};

// The generator states behind the noise: one for the voices, one for the generated controller.
struct NoiseSeedStates {
    uint32_t voice;
    uint32_t controller;
};
constexpr uint32_t NoiseSeedStart = 0x83765561u;
extern NoiseSeedStates NoiseSeed;

// One step of the noise generator.
uint32_t NextNoiseState(uint32_t state);

// Sets up the envelopes and noise of an explosion-like burst of the given duration (seconds);
// the amplitude starts at amplitudeBase plus up to 2 and falls to amplitudePeak.
void SetUpNoiseBurst(FmState& fm, NoiseWalk& walk, float duration, float amplitudeBase, float amplitudePeak);

// Renders count samples of FM plus noise (FM silent for t <= 0); returns the bytes written, 0 once
// the FM has ended.
int RenderFmNoise(FmState& fm, NoiseWalk& walk, uint32_t& seed, int16_t* destination, int count);
