/*
 * Wraps the FM generator as synthesiser voices that render block by block until the amplitude
 * envelope ends. The noise voice swaps in the noise renderer but keeps the inherited end test.
 */
#include "sound/FmVoice.h"

FmVoice::FmVoice(float carrier, float modulator) {
    fm.carrier = carrier;
    fm.modulator = modulator;
}

int FmVoice::Render(int16_t* destination, int count) {
    if (IsDone()) return 0;
    for (int i = 0; i < count; ++i) {
        destination[i] = ToSample(fm.Sample());
        fm.Step();
    }
    return count * 2;
}

void FmVoice::SetRatioEnvelope(float start, float attack, float peak, float duration, float end) {
    fm.ratio.Set(start, attack, peak, duration, end);
}

void FmVoice::SetIndexEnvelope(float start, float attack, float peak, float duration, float end) {
    fm.index.Set(start, attack, peak, duration, end);
}

void FmVoice::SetAmplitudeEnvelope(float start, float attack, float peak, float duration, float end) {
    fm.amplitude.Set(start, attack, peak, duration, end);
}

// Moves the position but not the value; the voice is done only when the value is also exactly 0.
void FmVoice::FinishEnvelope() { fm.amplitude.position = EnvelopePoints - 1; }

FmNoiseVoice::FmNoiseVoice(float carrier, float modulator, float duration) : FmVoice(carrier, modulator) {
    SetUpNoiseBurst(fm, walk, duration, 5.0f, 2.2f);
}

int FmNoiseVoice::Render(int16_t* destination, int count) {
    // Noise voices share one seed, so each block rendered continues the sequence where the last
    // one left it.
    return RenderFmNoise(fm, walk, NoiseSeed.voice, destination, count);
}
