/*
 * Renders one note per call, sample by sample, and adds it to the loop, where it mixes with other
 * notes and wraps past the end. Oscillators and filters are created afresh for each note, so the
 * state that outlives a call is the loop and the Random that the noise drums draw from. Sustained
 * voices and the pluck follow Adsr and run for the held time plus a tail at least as long as the
 * release, since a shorter one would cut the note off. Drums and the bell decay at fixed rates
 * instead, and of these the hi-hat alone looks at the held time.
 */
#include "content/audio/Instruments.h"

#include "content/Random.h"
#include "content/audio/Dsp.h"
#include "content/audio/Ogg.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

namespace {

// Converting a negative float to an unsigned size is undefined, so negative lengths become zero
// and render nothing.
size_t Frames(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * SampleRate); }

float Time(size_t i) { return static_cast<float>(i) / SampleRate; }

}  // namespace

void Kick(StereoLoop& loop, const Note& note) {
    Oscillator body;
    const size_t length = Frames(0.45f);
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        // The pitch drops from 155 Hz towards 45 Hz, mostly within the first tenth of a second.
        // The note's own pitch is not used.
        const float hz = 45.0f + 110.0f * std::exp(-t * 28.0f);
        // The sine starts at zero, so this very short pulse gives the drum its hard edge.
        const float click = std::exp(-t * 400.0f) * 0.4f;
        const float value = (body.Sine(hz) * std::exp(-t * 7.0f) + click) * note.velocity;
        loop.Add(note.frame + i, value, note.pan);
    }
}

void Snare(StereoLoop& loop, const Note& note, Random& random) {
    Oscillator tone;
    Biquad colour = Biquad::BandPass(3200.0f, 0.7f);
    const size_t length = Frames(0.3f);
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        const float noise = colour.Process(static_cast<float>(random.Signed())) * std::exp(-t * 16.0f) * 1.6f;
        // The tone fades almost twice as fast as the noise, leaving the rattle to finish the
        // sound.
        const float body = tone.Sine(185.0f) * std::exp(-t * 30.0f) * 0.6f;
        loop.Add(note.frame + i, (noise + body) * note.velocity, note.pan);
    }
}

void HiHat(StereoLoop& loop, const Note& note, Random& random) {
    Biquad air = Biquad::HighPass(7000.0f, 0.8f);
    // Above 0.2 s the hat is open: slow decay over half a second. Otherwise it is closed and lasts
    // a tenth. A Note left at its default of 0.25 s therefore plays open.
    const float decay = note.seconds > 0.2f ? 9.0f : 60.0f;
    const size_t length = Frames(note.seconds > 0.2f ? 0.5f : 0.1f);
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        const float value = air.Process(static_cast<float>(random.Signed())) * std::exp(-t * decay);
        loop.Add(note.frame + i, value * note.velocity * 0.5f, note.pan);
    }
}

void Tom(StereoLoop& loop, const Note& note) {
    Oscillator body;
    Oscillator overtone;
    const float hz = MidiToHz(note.midi);
    // Drums below 100 Hz ring longer. MIDI 36 is about 65 Hz, so it decays at 2.5 and lasts 2 s,
    // while MIDI 48, about 131 Hz, decays at 6 and lasts 0.83 s. Both are below one percent of
    // their level when they stop.
    const float decay = hz < 100.0f ? 2.5f : 6.0f;
    const size_t length = Frames(std::min(2.0f, 5.0f / decay));
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        // Each stroke starts a quarter sharp and settles on its pitch, and the overtone bends
        // along with it.
        const float bend = 1.0f + 0.25f * std::exp(-t * 30.0f);
        const float value = body.Sine(hz * bend) * std::exp(-t * decay) +
                            overtone.Sine(hz * 1.5f * bend) * 0.3f * std::exp(-t * decay * 2.0f);
        loop.Add(note.frame + i, value * note.velocity, note.pan);
    }
}

// Each channel filters its own noise at a slightly different cutoff, which makes the cymbal wide.
// The note's pan and pitch have no effect.
void Crash(StereoLoop& loop, const Note& note, Random& random) {
    Biquad left = Biquad::HighPass(4000.0f, 0.6f);
    Biquad right = Biquad::HighPass(4300.0f, 0.6f);
    const size_t length = Frames(2.5f);
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        const float level = std::exp(-t * 1.8f) * note.velocity * 0.45f;
        loop.AddStereo(note.frame + i, left.Process(static_cast<float>(random.Signed())) * level,
                       right.Process(static_cast<float>(random.Signed())) * level);
    }
}

void Bass(StereoLoop& loop, const Note& note) {
    Oscillator saw;
    Oscillator sub;
    Biquad filter = Biquad::LowPass(400.0f, 1.2f);
    const float hz = MidiToHz(note.midi);
    const size_t length = Frames(note.seconds + 0.08f);
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        if (i % 32 == 0) {
            // The cutoff falls from 1580 Hz towards 180 Hz, giving a bright start and a dull
            // sustain. The first retune comes before the first sample, so the 400 Hz set above is
            // never heard.
            filter.Retune(Biquad::LowPass(180.0f + 1400.0f * std::exp(-t * 9.0f), 1.2f));
        }
        const float env = Adsr(t, note.seconds, 0.005f, 0.2f, 0.7f, 0.08f);
        const float value = filter.Process(saw.Saw(hz)) * 0.8f + sub.Sine(hz) * 0.5f;
        loop.Add(note.frame + i, value * env * note.velocity, note.pan);
    }
}

void Pad(StereoLoop& loop, const Note& note) {
    const float hz = MidiToHz(note.midi);
    // Offsets in semitones. The flat voice goes left, the sharp one right and the middle one to
    // both, which spreads the pad without using the note's pan.
    const float detune[] = {-0.11f, 0.0f, 0.13f};
    // Different starting phases keep the three saws from jumping together at the start of the
    // note.
    Oscillator voices[] = {Oscillator(0.0f), Oscillator(0.33f), Oscillator(0.71f)};
    Biquad left = Biquad::LowPass(1500.0f, 0.7f);
    Biquad right = Biquad::LowPass(1500.0f, 0.7f);
    const size_t length = Frames(note.seconds + 1.2f);
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        const float env = Adsr(t, note.seconds, 0.6f, 0.5f, 0.8f, 1.2f) * note.velocity * 0.25f;
        const float a = voices[0].Saw(hz * std::pow(2.0f, detune[0] / 12.0f));
        const float b = voices[1].Saw(hz);
        const float c = voices[2].Saw(hz * std::pow(2.0f, detune[2] / 12.0f));
        loop.AddStereo(note.frame + i, left.Process(a + b * 0.7f) * env, right.Process(c + b * 0.7f) * env);
    }
}

void Lead(StereoLoop& loop, const Note& note) {
    Oscillator square;
    Oscillator saw;
    Oscillator vibrato;
    Biquad filter = Biquad::LowPass(2600.0f, 0.9f);
    const float hz = MidiToHz(note.midi);
    const size_t length = Frames(note.seconds + 0.15f);
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        // There is no vibrato for the first 0.15 s; it then grows over a third of a second to 0.6
        // percent, about a tenth of a semitone. Short notes thus stay steady.
        const float depth = std::min(1.0f, std::max(0.0f, t - 0.15f) * 3.0f) * 0.006f;
        const float f = hz * (1.0f + depth * vibrato.Sine(5.5f));
        const float env = Adsr(t, note.seconds, 0.01f, 0.15f, 0.75f, 0.15f);
        const float value = filter.Process(square.Square(f, 0.4f) * 0.5f + saw.Saw(f * 1.003f) * 0.5f);
        loop.Add(note.frame + i, value * env * note.velocity * 0.45f, note.pan);
    }
}

void Brass(StereoLoop& loop, const Note& note) {
    Oscillator a;
    Oscillator b(0.5f);
    Biquad filter = Biquad::LowPass(500.0f, 1.0f);
    const float hz = MidiToHz(note.midi);
    const size_t length = Frames(note.seconds + 0.3f);
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        if (i % 32 == 0) {
            // The filter opens over 0.12 s, from 400 Hz to about 2760 Hz, then eases back towards
            // 2220 Hz. The tone brightens after the note has begun, as on a blown instrument.
            const float open = std::min(1.0f, t / 0.12f);
            filter.Retune(Biquad::LowPass(400.0f + 2600.0f * open * (0.7f + 0.3f * std::exp(-t * 3.0f)), 1.0f));
        }
        const float env = Adsr(t, note.seconds, 0.05f, 0.2f, 0.85f, 0.3f);
        const float value = filter.Process(a.Saw(hz) + b.Saw(hz * 1.004f));
        loop.Add(note.frame + i, value * env * note.velocity * 0.35f, note.pan);
    }
}

void ElectricPiano(StereoLoop& loop, const Note& note) {
    Oscillator modulator;
    const float hz = MidiToHz(note.midi);
    // The carrier keeps its own phase because Oscillator::Sine has no way to take a phase offset.
    float phase = 0.0f;
    const size_t length = Frames(note.seconds + 1.5f);
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        // The index sets how bright the tone is. It falls from 2.8 to 0.3, so a sharp strike
        // mellows into something near a sine.
        const float index = 2.5f * std::exp(-t * 6.0f) + 0.3f;
        // With a decay of zero, Adsr goes straight from attack to sustain and never divides by it.
        // The exponential makes the note fade even while held.
        const float env = std::exp(-t * 1.6f) * Adsr(t, note.seconds, 0.003f, 0.0f, 1.0f, 0.6f);
        const float m = modulator.Sine(hz) * index;
        // Phase modulation: the modulator shifts the carrier's phase.
        const float value = std::sin(TwoPi * phase + m);
        phase += hz / SampleRate;
        phase -= std::floor(phase);
        loop.Add(note.frame + i, value * env * note.velocity * 0.35f, note.pan);
    }
}

void Bell(StereoLoop& loop, const Note& note) {
    Oscillator modulator;
    const float hz = MidiToHz(note.midi);
    float phase = 0.0f;
    const size_t length = Frames(3.0f);
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        const float index = 3.0f * std::exp(-t * 2.5f);
        // At 3.5 times the carrier, the modulator creates partials that are not whole multiples of
        // the pitch, hence the metallic ring. As the index falls towards zero, a plain sine is
        // left.
        const float value = std::sin(TwoPi * phase + modulator.Sine(hz * 3.5f) * index);
        phase += hz / SampleRate;
        phase -= std::floor(phase);
        loop.Add(note.frame + i, value * std::exp(-t * 1.4f) * note.velocity * 0.25f, note.pan);
    }
}

void Pluck(StereoLoop& loop, const Note& note) {
    const float hz = MidiToHz(note.midi);
    // The line holds one cycle of the note, so its length sets the pitch. The minimum of two keeps
    // it usable for extremely high notes.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(SampleRate / hz));
    std::vector<float> line(period);
    // The seed comes from the pitch in hundredths, such as 6050 for 60.5, so a pluck takes nothing
    // from a caller's random sequence.
    Random excite("pluck", static_cast<std::uint64_t>(note.midi * 100.0f));
    for (float& s : line) {
        s = static_cast<float>(excite.Signed());
    }
    const size_t length = Frames(note.seconds + 0.6f);
    size_t index = 0;
    float previous = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const float t = Time(i);
        const float current = line[index];
        // Averaging neighbouring samples dulls the burst a little on each trip round the line, and
        // the 0.996 makes it fade, so high partials die first. The unfiltered sample must be kept
        // as the next neighbour.
        line[index] = (current + previous) * 0.5f * 0.996f;
        previous = current;
        index = (index + 1) % period;
        const float env = Adsr(t, note.seconds, 0.001f, 0.0f, 1.0f, 0.5f);
        loop.Add(note.frame + i, current * env * note.velocity * 0.4f, note.pan);
    }
}

}  // namespace content
