/*
 * Renders FM tones over a decaying random walk into 16-bit sample blocks. SetUpNoiseBurst has to
 * fill the state first; RenderFmNoise then draws noise, samples the tone and steps the envelopes
 * once per sample. The caller keeps that state between blocks and picks which seed advances.
 */
#include "sound/FmSynth.h"

#include "core/MathConstants.h"
#include "core/Random.h"
#include "sound/SynthVoice.h"

#include <algorithm>
#include <cmath>

NoiseSeedStates NoiseSeed = {NoiseSeedStart, NoiseSeedStart};

namespace {

constexpr float NoiseStepScale = 0.15f;
constexpr float NoiseGainDecay = 8e-5f;
constexpr float BurstLeadSeconds = -0.015f;  // the first 15 ms are noise only

}  // namespace

// The phase comes from the absolute time, so a change of ratio shifts it in proportion to the time
// elapsed.
float FmState::Sample() const {
    return std::sin(index.value * std::sin(TwoPi * modulator * time) + TwoPi * ratio.value * carrier * time) *
           amplitude.value;
}

void FmState::Step() {
    ratio.Advance();
    index.Advance();
    amplitude.Advance();
    time += SynthSampleSeconds;
}

uint32_t NextNoiseState(uint32_t state) {
    const uint32_t rotated = (state >> 13) | (state << 19);
    return (rotated ^ (state & 0xFFFFu)) + 1u;
}

float NoiseWalk::Next(uint32_t& seed) {
    seed = NextNoiseState(seed);
    // Maps the seed to -1 .. 1 before scaling: 0 gives -1, 0x80000000 gives 0.
    noise += (static_cast<float>(seed) * (1.0f / 2147483648.0f) - 1.0f) * NoiseStepScale;
    noise = std::clamp(noise, -1.0f, 1.0f);
    gain = std::max(gain - NoiseGainDecay, 0.0f);
    return noise * gain;
}

void SetUpNoiseBurst(FmState& fm, NoiseWalk& walk, float duration, float amplitudeBase, float amplitudePeak) {
    fm.time = BurstLeadSeconds;
    fm.amplitude.Set(amplitudeBase + 2.0f * RandomFloat(), 0.19f * duration, amplitudePeak, 0.92f * duration, 0.0f);
    fm.ratio.Set(1.0f, 10.0f, 1.0f, 20.0f, 1.0f);
    const float indexStart = 1.35f + 0.3f * RandomFloat();
    const float indexDuration = 0.7f * duration + 0.05f * RandomFloat();
    fm.index.Set(indexStart, (RandomFloat() + duration) * 0.1f, 1.0f, indexDuration, 0.85f);
    walk.noise = 0.0f;
    walk.gain = 0.8f + 0.2f * RandomFloat();
}

int RenderFmNoise(FmState& fm, NoiseWalk& walk, uint32_t& seed, int16_t* destination, int count) {
    // Tested once per block, so a block in which the envelope ends is still filled whole.
    if (fm.Ended()) return 0;
    for (int i = 0; i < count; ++i) {
        // The walk and envelopes run through the lead as well; just the tone is held back.
        const float tone = fm.time > 0.0f ? fm.Sample() : 0.0f;
        destination[i] = ToSample(walk.Next(seed) + tone);
        fm.Step();
    }
    return count * 2;
}
