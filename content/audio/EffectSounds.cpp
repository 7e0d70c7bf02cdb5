// One-shot sounds: the rifle shot and the sounds of the logo intro and the title screen.
#include "content/Generators.h"
#include "content/Random.h"
#include "content/audio/Dsp.h"
#include "content/audio/Instruments.h"
#include "content/audio/Ogg.h"

#include <cmath>
#include <vector>

namespace content {

namespace {

constexpr float EffectQuality = 0.3f;

size_t FrameOf(float seconds) { return static_cast<size_t>(seconds * SampleRate); }

// A mono mix-down of a stereo buffer, normalised; the buffer is long enough that nothing wraps.
std::vector<float> Mono(StereoLoop& loop, float reverb) {
    loop.Finish(reverb, 0.5f, 0.9f);
    const std::vector<float> stereo = loop.Interleaved();
    std::vector<float> mono(stereo.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i) {
        mono[i] = (stereo[2 * i] + stereo[2 * i + 1]) * 0.5f;
    }
    // Averaging two differing channels can lower the peak that Finish has set, so the level is set
    // again on the mono result.
    Normalise(mono, 0.9f);
    // Reverb of a one-shot must not wrap around: fade the last tenth of a second out.
    const size_t fade = std::min<size_t>(mono.size(), FrameOf(0.1f));
    // The gain runs from 1 down to 1/fade on the last sample. Capping the fade at the length of
    // the sound keeps the index from going below zero.
    for (size_t i = 0; i < fade; ++i) {
        mono[mono.size() - fade + i] *= 1.0f - static_cast<float>(i) / static_cast<float>(fade);
    }
    return mono;
}

// One noise source feeds three filters whose outputs die at different rates: the crack falls to
// about a third in 6 ms, the boom in 56 ms and the tail in 200 ms. A sine sliding from 130 Hz
// towards 70 Hz adds the thump.
std::vector<float> RifleShot() {
    Random random("rifle");
    Biquad crack = Biquad::HighPass(2500.0f, 0.7f);
    Biquad boom = Biquad::LowPass(900.0f, 0.8f);
    Biquad tail = Biquad::LowPass(400.0f, 0.7f);
    Oscillator thump;
    std::vector<float> out(FrameOf(0.9f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float noise = static_cast<float>(random.Signed());
        const float value = crack.Process(noise) * std::exp(-t * 180.0f) * 1.5f +
                            boom.Process(noise) * std::exp(-t * 18.0f) * 1.8f +
                            thump.Sine(70.0f + 60.0f * std::exp(-t * 40.0f)) * std::exp(-t * 14.0f) +
                            tail.Process(noise) * std::exp(-t * 5.0f) * 0.6f;
        out[i] = value;
    }
    Normalise(out, 0.95f);
    return out;
}

// Filtered noise whose centre sweeps up (swirl in) or down (swirl out), with a pitched whistle.
std::vector<float> Swirl(const char* name, float seconds, float fromHz, float toHz) {
    Random random(name);
    Biquad band = Biquad::BandPass(fromHz, 3.0f);
    Oscillator whistle;
    Oscillator wobble;
    std::vector<float> out(FrameOf(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        // Here t is the fraction of the sound that has passed, 0 to 1, not seconds, so the sweep
        // and the swell fit any length.
        const float t = static_cast<float>(i) / static_cast<float>(out.size());
        // The sweep is geometric and covers equal musical intervals in equal times, so both ends
        // must be above zero. From 200 to 3000 Hz, the midpoint is about 775 Hz. The wobble moves
        // it by up to 15 percent, speeding up from 6 to 14 Hz.
        const float hz = fromHz * std::pow(toHz / fromHz, t) * (1.0f + 0.15f * wobble.Sine(6.0f + 8.0f * t));
        // New coefficients cost a sine and a cosine, so they are worked out once in 32 samples.
        if (i % 32 == 0) {
            band.Retune(Biquad::BandPass(hz, 3.0f));
        }
        // Half a sine wave, so the sound starts from silence and returns to it without a click.
        const float swell = std::sin(Pi * t);
        out[i] = (band.Process(static_cast<float>(random.Signed())) * 1.5f + whistle.Sine(hz * 0.5f) * 0.15f) * swell;
    }
    Normalise(out, 0.85f);
    return out;
}

std::vector<float> Shine() {
    StereoLoop loop(FrameOf(3.0f));
    const float notes[] = {84.0f, 88.0f, 91.0f, 96.0f, 100.0f};
    for (int i = 0; i < 5; ++i) {
        // The bells enter 0.07 s apart, each higher and softer than the one before, from velocity
        // 0.8 down to 0.4.
        Bell(loop, {FrameOf(0.07f * static_cast<float>(i)), 1.0f, notes[i], 0.8f - 0.1f * static_cast<float>(i), 0.0f});
    }
    return Mono(loop, 0.3f);
}

// The title sting: a brass chord over timpani and a cymbal.
std::vector<float> TitleSting() {
    Random random("title sting");
    StereoLoop loop(FrameOf(4.5f));
    // Two drum strokes at 0 and 0.18 s lead into 0.36 s, where cymbal, chord and a lower drum land
    // together. These three start times must move as one. The longest parts end at about 2.9 s,
    // inside the 4.5 s buffer.
    Tom(loop, {0, 0.5f, 36.0f, 1.0f, 0.0f});
    Tom(loop, {FrameOf(0.18f), 0.5f, 36.0f, 0.7f, 0.0f});
    Crash(loop, {FrameOf(0.36f), 1.0f, 0.0f, 0.9f, 0.0f}, random);
    for (float note : {48.0f, 55.0f, 60.0f, 63.0f, 67.0f}) {
        Brass(loop, {FrameOf(0.36f), 2.2f, note, 0.8f, 0.0f});
    }
    Tom(loop, {FrameOf(0.36f), 0.5f, 31.0f, 1.0f, 0.0f});
    return Mono(loop, 0.35f);
}

}  // namespace

// Both swirls come from the same function; swapping a rising range for a falling one turns the one
// into the other. The sounds are single-channel vectors, hence the 1 passed with each.
void GenerateEffectSounds(Output& output) {
    WriteOgg(output, "data\\sound effects\\rifle_sound.ogg", RifleShot(), 1, EffectQuality);
    WriteOgg(output, "data\\sounds\\titleintro\\swirlin0.ogg", Swirl("swirl in", 3.0f, 200.0f, 3000.0f), 1,
             EffectQuality);
    WriteOgg(output, "data\\sounds\\titleintro\\shiney2.ogg", Shine(), 1, EffectQuality);
    WriteOgg(output, "data\\sounds\\titleintro\\swirlout0.ogg", Swirl("swirl out", 2.5f, 2500.0f, 150.0f), 1,
             EffectQuality);
    WriteOgg(output, "data\\sounds\\corvinbalster.ogg", TitleSting(), 1, EffectQuality);
}

}  // namespace content
