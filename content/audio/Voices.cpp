// The recorded-voice event sounds (an ally engaging or dying, the player dying, an enemy dying)
// made with a small formant synthesiser: a glottal pulse train through three vowel resonances,
// with noise bursts for consonants.
#include "content/Generators.h"
#include "content/Random.h"
#include "content/audio/Dsp.h"
#include "content/audio/Ogg.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace content {

namespace {

struct Formants {
    float f1, f2, f3;
};

// Vowel resonances of an adult voice.
constexpr Formants VowelA{730.0f, 1090.0f, 2440.0f};
constexpr Formants VowelO{570.0f, 840.0f, 2410.0f};
constexpr Formants VowelU{300.0f, 870.0f, 2240.0f};
constexpr Formants VowelE{530.0f, 1840.0f, 2480.0f};
constexpr Formants VowelAe{660.0f, 1720.0f, 2410.0f};
constexpr Formants VowelN{250.0f, 1200.0f, 2500.0f};

// One piece of an utterance: voiced (a vowel gliding between two shapes) or a noise consonant.
struct Segment {
    enum Kind { Voiced, Burst, Hiss, Silence } kind;
    float seconds;
    Formants from;
    Formants to;
    float pitchFrom;
    float pitchTo;
    float loudness;
};

struct Speaker {
    float formantScale;  // 1 for a grown man, above for a smaller voice
    float roughness;     // pitch jitter and growl
    float breath;        // aspiration noise in voiced sound
};

Formants Lerp(const Formants& a, const Formants& b, float t) {
    return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

std::vector<float> Speak(const std::vector<Segment>& segments, const Speaker& speaker, Random& random) {
    std::vector<float> out;
    Biquad filters[3] = {Biquad::BandPass(500.0f, 5.0f), Biquad::BandPass(1500.0f, 6.0f),
                         Biquad::BandPass(2500.0f, 7.0f)};
    const float gains[3] = {1.0f, 0.8f, 0.5f};
    Oscillator glottis;
    float jitter = 0.0f;
    Biquad hiss = Biquad::HighPass(3500.0f, 0.7f);
    for (const Segment& segment : segments) {
        const size_t frames = static_cast<size_t>(segment.seconds * SampleRate);
        for (size_t i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(std::max<size_t>(frames, 1));
            // Short ramps at both ends so segments join without clicks.
            const float edge =
                std::min({1.0f, static_cast<float>(i) / 300.0f, static_cast<float>(frames - i) / 300.0f});
            float sample = 0.0f;
            if (segment.kind == Segment::Voiced) {
                if (i % 64 == 0) {
                    const Formants f = Lerp(segment.from, segment.to, t);
                    filters[0].Retune(Biquad::BandPass(f.f1 * speaker.formantScale, 5.0f));
                    filters[1].Retune(Biquad::BandPass(f.f2 * speaker.formantScale, 6.0f));
                    filters[2].Retune(Biquad::BandPass(f.f3 * speaker.formantScale, 7.0f));
                    jitter = jitter * 0.8f + static_cast<float>(random.Signed()) * speaker.roughness * 0.2f;
                }
                const float pitch = (segment.pitchFrom + (segment.pitchTo - segment.pitchFrom) * t) * (1.0f + jitter);
                // The glottal pulse closes sharply once a period: a falling sawtooth has the same
                // harmonics, falling off by 6 dB an octave.
                const float source = -glottis.Saw(pitch) + static_cast<float>(random.Signed()) * speaker.breath;
                for (int k = 0; k < 3; ++k) {
                    sample += filters[k].Process(source) * gains[k];
                }
                sample *= 2.0f;
            } else if (segment.kind == Segment::Burst) {
                const float decay = std::exp(-t * 6.0f);
                sample = filters[1].Process(static_cast<float>(random.Signed())) * decay * 2.0f;
            } else if (segment.kind == Segment::Hiss) {
                sample = hiss.Process(static_cast<float>(random.Signed())) * 0.2f;
            }
            out.push_back(sample * segment.loudness * edge);
        }
    }
    Normalise(out, 0.9f);
    return out;
}

Segment Vowel(float seconds, Formants from, Formants to, float pitchFrom, float pitchTo, float loudness = 1.0f) {
    return {Segment::Voiced, seconds, from, to, pitchFrom, pitchTo, loudness};
}

Segment Burst(float seconds) { return {Segment::Burst, seconds, VowelA, VowelA, 0.0f, 0.0f, 0.8f}; }

Segment Pause(float seconds) { return {Segment::Silence, seconds, VowelA, VowelA, 0.0f, 0.0f, 0.0f}; }

Segment Hiss(float seconds) { return {Segment::Hiss, seconds, VowelA, VowelA, 0.0f, 0.0f, 0.6f}; }

void Write(Output& output, const std::string& gamePath, const std::vector<Segment>& segments, const Speaker& speaker) {
    Random random(gamePath);
    WriteOgg(output, gamePath, Speak(segments, speaker, random), 1, 0.3f);
}

}  // namespace

void GenerateVoices(Output& output) {
    const Speaker ally{1.0f, 0.04f, 0.05f};
    const Speaker player{0.95f, 0.06f, 0.08f};
    const Speaker enemy{1.18f, 0.2f, 0.12f};

    // Ally calls: "go, go!", "attack!", "contact!".
    Write(output, "data\\sounds\\allyengage0.ogg",
          {Burst(0.04f), Vowel(0.22f, VowelO, VowelU, 170.0f, 150.0f), Pause(0.08f), Burst(0.04f),
           Vowel(0.3f, VowelO, VowelU, 185.0f, 140.0f)},
          ally);
    Write(output, "data\\sounds\\allyengage1.ogg",
          {Vowel(0.1f, VowelA, VowelA, 150.0f, 160.0f, 0.6f), Burst(0.05f),
           Vowel(0.25f, VowelAe, VowelAe, 190.0f, 150.0f), Pause(0.05f), Burst(0.08f)},
          ally);
    Write(output, "data\\sounds\\allyengage2.ogg",
          {Burst(0.05f), Vowel(0.12f, VowelO, VowelN, 160.0f, 165.0f), Burst(0.03f),
           Vowel(0.24f, VowelAe, VowelAe, 185.0f, 140.0f), Burst(0.05f), Pause(0.03f), Burst(0.04f)},
          ally);

    // Ally deaths: short pained cries.
    Write(output, "data\\sounds\\allydeath0.ogg",
          {Vowel(0.55f, VowelA, VowelO, 240.0f, 120.0f), Vowel(0.25f, VowelO, VowelU, 120.0f, 90.0f, 0.5f)}, ally);
    Write(output, "data\\sounds\\allydeath1.ogg",
          {Vowel(0.12f, VowelU, VowelA, 200.0f, 230.0f), Vowel(0.4f, VowelA, VowelA, 230.0f, 110.0f), Hiss(0.15f)},
          ally);
    Write(output, "data\\sounds\\allydeath2.ogg",
          {Burst(0.03f), Vowel(0.3f, VowelU, VowelU, 180.0f, 150.0f), Pause(0.05f),
           Vowel(0.45f, VowelO, VowelU, 160.0f, 95.0f, 0.7f)},
          ally);

    // Player deaths: longer, falling groans.
    Write(output, "data\\sounds\\plrdeath0.ogg",
          {Vowel(0.8f, VowelA, VowelO, 210.0f, 90.0f), Vowel(0.4f, VowelO, VowelU, 90.0f, 70.0f, 0.4f), Hiss(0.3f)},
          player);
    Write(output, "data\\sounds\\plrdeath1.ogg",
          {Vowel(0.3f, VowelO, VowelO, 170.0f, 160.0f), Vowel(0.2f, VowelN, VowelN, 150.0f, 140.0f, 0.6f),
           Vowel(0.7f, VowelO, VowelU, 150.0f, 80.0f)},
          player);
    Write(output, "data\\sounds\\plrdeath2.ogg",
          {Burst(0.04f), Vowel(0.25f, VowelE, VowelA, 230.0f, 250.0f), Vowel(0.75f, VowelA, VowelU, 250.0f, 85.0f),
           Hiss(0.2f)},
          player);

    // Enemy death: a rougher, higher shriek.
    Write(output, "data\\sounds\\enemydeath0.ogg",
          {Burst(0.05f), Vowel(0.2f, VowelE, VowelA, 260.0f, 300.0f), Vowel(0.6f, VowelA, VowelO, 300.0f, 110.0f),
           Hiss(0.12f)},
          enemy);
}

}  // namespace content
