/*
 * Composes a looping piece into m_loop, bar by bar, from a list of sections. Play picks the chord
 * of each bar and calls the layers the section asks for; these turn beats into frames with FrameAt
 * and chords into pitches with ChordNotes, then hand each note to an instrument together with
 * m_loop. The layers share m_random, so adding or reordering calls changes the later draws. The
 * melody takes its pitches from a separate generator seeded by motif, and carries its last note
 * from bar to bar.
 */
#include "content/audio/Composer.h"

#include "content/audio/Ogg.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Semitones above the tonic for the seven degrees of the natural minor scale.
constexpr int MinorScale[] = {0, 2, 3, 5, 7, 8, 10};

// Rhythms of one melody bar, in beats; each sums to 4.
const std::vector<std::vector<float>> MelodyRhythms = {
    {1.0f, 1.0f, 1.0f, 1.0f}, {1.5f, 0.5f, 1.0f, 1.0f},   {0.5f, 0.5f, 1.0f, 2.0f},       {1.0f, 0.5f, 0.5f, 2.0f},
    {2.0f, 1.0f, 1.0f},       {0.75f, 0.75f, 0.5f, 2.0f}, {0.5f, 0.5f, 0.5f, 0.5f, 2.0f}, {3.0f, 1.0f},
};

// Per motif and bar of its four-bar phrase: which rhythm, and the melodic direction.
struct MotifBar {
    // Index into MelodyRhythms.
    int rhythm;
    // 1 climbs and -1 falls; MelodyBar multiplies its step size by this.
    int direction;
};
constexpr MotifBar Motifs[2][4] = {
    {{1, 1}, {3, -1}, {5, 1}, {4, -1}},
    {{2, -1}, {0, 1}, {6, 1}, {7, -1}},
};

}  // namespace

// The loop length is bars * 4 beats * 60 / bpm seconds, in frames: 8 bars at 120 bpm are 32 beats,
// or 16 seconds.
Composer::Composer(std::string_view name, int tonic, float bpm, int totalBars)
    : m_random(name),
      m_tonic(tonic),
      m_bpm(bpm),
      m_loop(static_cast<size_t>(totalBars * 4 * 60.0f / bpm * SampleRate)),
      m_lastMelodyNote(static_cast<float>(tonic + 19)) {}

// Each position is worked out from the start of the loop, not added to the one before, so rounding
// to whole frames never builds up. Bar 2, beat 1.5 is beat 9.5 of the piece.
size_t Composer::FrameAt(int bar, float beat) const {
    return static_cast<size_t>(std::lround((static_cast<float>(bar) * 4.0f + beat) * BeatSeconds() * SampleRate));
}

// Lowers a loudness by up to 12 percent. Every call draws from m_random.
float Composer::Humanise(float velocity) { return velocity * static_cast<float>(m_random.Range(0.88, 1.0)); }

void Composer::Play(const std::vector<Section>& sections) {
    int bar = 0;
    for (const Section& section : sections) {
        for (int i = 0; i < section.bars; ++i, ++bar) {
            // The progression repeats when the section is longer: 4 chords over 8 bars play twice.
            // It must not be empty, as its size is the divisor.
            const Chord& chord = section.progression[static_cast<size_t>(i) % section.progression.size()];
            Drums(bar, section, i == section.bars - 1);
            if (section.bass != 0) {
                BassLine(bar, chord, section.bass);
            }
            if (section.pad) {
                PadChord(bar, chord);
            }
            if (section.arpeggio != 0) {
                Arpeggio(bar, chord, section.arpeggio);
            }
            if (section.stabs) {
                Stabs(bar, chord);
            }
            if (section.melody != 0) {
                // Phrases of four bars: the second phrase of a section answers the first.
                MelodyBar(bar, i % 4, chord, section.melody, section.brassMelody, i >= 4 && i % 4 >= 2);
            }
        }
        if (section.drums == 2 || section.drums == 3) {
            // bar has already moved past the section here, so its length is taken off again to put
            // the crash on the section's first beat.
            Crash(m_loop, {FrameAt(bar - section.bars, 0.0f), 1.0f, 0.0f, 0.8f, 0.2f}, m_random);
        }
    }
}

void Composer::Drums(int bar, const Section& section, bool lastBar) {
    const float step = 0.25f;
    // The fill replaces the whole pattern of the bar, whatever the drum style, even 0.
    if (lastBar && section.fillAtEnd) {
        for (int s = 0; s < 8; ++s) {
            Kick(m_loop, {FrameAt(bar, s * 0.5f), 0.1f, 0.0f, Humanise(s % 2 == 0 ? 0.9f : 0.5f), 0.0f});
        }
        for (int s = 8; s < 16; ++s) {
            // Over the last two beats the toms fall a semitone a step, from m_tonic - 1 at s = 8
            // to m_tonic - 8 at s = 15.
            const float midi = static_cast<float>(m_tonic - 12 + 19 - s);
            Tom(m_loop, {FrameAt(bar, s * step), 0.2f, midi, Humanise(0.8f), -0.6f + 0.08f * s});
        }
        return;
    }
    switch (section.drums) {
    case 1:
        Kick(m_loop, {FrameAt(bar, 0.0f), 0.1f, 0.0f, Humanise(0.8f), 0.0f});
        Kick(m_loop, {FrameAt(bar, 2.0f), 0.1f, 0.0f, Humanise(0.6f), 0.0f});
        for (int s = 0; s < 8; ++s) {
            HiHat(m_loop, {FrameAt(bar, s * 0.5f), 0.05f, 0.0f, Humanise(s % 2 == 0 ? 0.35f : 0.2f), 0.35f}, m_random);
        }
        break;
    case 2: {
        // Steps are quarter beats, so the kicks fall on beats 0, 1.5, 2 and 2.75, and the snares
        // below on beats 1 and 3.
        for (int s : {0, 6, 8, 11}) {
            Kick(m_loop, {FrameAt(bar, s * step), 0.1f, 0.0f, Humanise(s == 0 || s == 8 ? 1.0f : 0.75f), 0.0f});
        }
        for (int s : {4, 12}) {
            Snare(m_loop, {FrameAt(bar, s * step), 0.1f, 0.0f, Humanise(0.85f), 0.05f}, m_random);
        }
        for (int s = 0; s < 16; s += 2) {
            // The open hi-hat sounds on the last half beat of every second bar, counted from the
            // start of the piece.
            const bool open = s == 14 && bar % 2 == 1;
            HiHat(m_loop,
                  {FrameAt(bar, s * step), open ? 0.4f : 0.05f, 0.0f, Humanise(s % 4 == 0 ? 0.5f : 0.32f), 0.3f},
                  m_random);
        }
        break;
    }
    case 3:
        Tom(m_loop, {FrameAt(bar, 0.0f), 0.5f, static_cast<float>(m_tonic - 12), Humanise(0.9f), 0.0f});
        Tom(m_loop, {FrameAt(bar, 2.5f), 0.5f, static_cast<float>(m_tonic - 5), Humanise(0.5f), 0.0f});
        if (bar % 2 == 1) {
            Tom(m_loop, {FrameAt(bar, 3.0f), 0.5f, static_cast<float>(m_tonic - 5), Humanise(0.6f), 0.0f});
        }
        break;
    default: break;
    }
}

void Composer::BassLine(int bar, const Chord& chord, int style) {
    // Chord roots above 6 drop an octave to keep the bass line close together: root 6 gives
    // m_tonic - 6, root 7 gives m_tonic - 17.
    const float root = static_cast<float>(m_tonic - 12 + chord.root - (chord.root > 6 ? 12 : 0));
    if (style == 1) {
        Bass(m_loop, {FrameAt(bar, 0.0f), BeatSeconds() * 3.8f, root, Humanise(0.8f), 0.0f});
        return;
    }
    const float pattern[8] = {0, 0, 12, 0, 7, 0, 12, 10};
    for (int s = 0; s < 8; ++s) {
        // 10 marks the seventh, which is raised to 11 semitones over a major chord.
        const float interval = pattern[s] == 10 && !chord.minor ? 11.0f : pattern[s];
        Bass(m_loop, {FrameAt(bar, s * 0.5f), BeatSeconds() * 0.42f, root + interval,
                      Humanise(s % 2 == 0 ? 0.9f : 0.7f), 0.0f});
    }
}

std::vector<float> Composer::ChordNotes(const Chord& chord, int octaveBase) const {
    const float root = static_cast<float>(octaveBase + chord.root);
    // A triad: the root, a third of 3 or 4 semitones, and a fifth of 7.
    return {root, root + (chord.minor ? 3.0f : 4.0f), root + 7.0f};
}

void Composer::PadChord(int bar, const Chord& chord) {
    // Voiced around the middle of the keyboard so chord changes move as little as possible.
    for (float note : ChordNotes(chord, m_tonic + 12)) {
        // For a minor chord on root 7 the notes 19, 22 and 26 above the tonic become 19, 10 and
        // 14.
        while (note > static_cast<float>(m_tonic + 20)) {
            note -= 12.0f;
        }
        Pad(m_loop, {FrameAt(bar, 0.0f), BeatSeconds() * 3.9f, note, 0.7f, 0.0f});
    }
}

void Composer::Arpeggio(int bar, const Chord& chord, int style) {
    const std::vector<float> notes = ChordNotes(chord, m_tonic + 12);
    // Indexes into the three chord notes; 3 stands for the root an octave higher.
    const int order[8] = {0, 1, 2, 3, 2, 1, 0, 2};
    if (style == 1) {
        for (int s = 0; s < 16; ++s) {
            const int k = order[s % 8];
            const float midi = k == 3 ? notes[0] + 12.0f : notes[static_cast<size_t>(k)];
            Pluck(m_loop,
                  {FrameAt(bar, s * 0.25f), BeatSeconds() * 0.2f, midi, Humanise(s % 4 == 0 ? 0.7f : 0.5f), 0.4f});
        }
    } else if (style == 2) {
        for (int s = 0; s < 8; ++s) {
            const int k = order[s];
            const float midi = k == 3 ? notes[0] + 12.0f : notes[static_cast<size_t>(k)];
            ElectricPiano(m_loop, {FrameAt(bar, s * 0.5f), BeatSeconds() * 0.45f, midi,
                                   Humanise(s % 2 == 0 ? 0.8f : 0.55f), 0.35f});
        }
    } else {
        // Any other style rings two bells, on beats 0.5 and 3.5, each a random chord note two
        // octaves up.
        for (int s : {0, 3}) {
            const float midi = notes[static_cast<size_t>(m_random.Int(3))] + 24.0f;
            Bell(m_loop, {FrameAt(bar, s * 1.0f + 0.5f), 1.0f, midi, Humanise(0.6f), 0.45f});
        }
    }
}

void Composer::Stabs(int bar, const Chord& chord) {
    for (float beat : {0.5f, 1.5f, 2.75f}) {
        for (float note : ChordNotes(chord, m_tonic + 12)) {
            Brass(m_loop, {FrameAt(bar, beat), BeatSeconds() * 0.3f, note, Humanise(0.5f), -0.3f});
        }
    }
}

float Composer::NearestChordTone(const Chord& chord, float near) const {
    float best = near;
    float bestDistance = 1e9f;
    for (int octave = -2; octave <= 3; ++octave) {
        for (float note : ChordNotes(chord, m_tonic + 12 * octave)) {
            const float distance = std::fabs(note - near);
            // The notes come in rising order and the comparison is strict, so of two equally near
            // tones the lower wins.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = note;
            }
        }
    }
    return best;
}

float Composer::ScaleStep(float from, int steps) const {
    // Walk the minor scale from the scale note at or below `from`.
    int degree = 0;
    // Rounding down keeps within between 0 and 11 even for notes below the tonic.
    int octave = static_cast<int>(std::floor((from - static_cast<float>(m_tonic)) / 12.0f));
    const int within = static_cast<int>(from) - m_tonic - 12 * octave;
    for (int d = 0; d < 7; ++d) {
        if (MinorScale[d] <= within) {
            degree = d;
        }
    }
    degree += steps;
    // Steps past either end of the scale move the octave. From m_tonic + 21, octave 1 and degree
    // 5, two steps up give degree 7, which becomes octave 2, degree 0: m_tonic + 24. Degree -1
    // becomes degree 6 an octave down.
    octave += static_cast<int>(std::floor(static_cast<float>(degree) / 7.0f));
    degree = ((degree % 7) + 7) % 7;
    return static_cast<float>(m_tonic + 12 * octave + MinorScale[degree]);
}

void Composer::MelodyBar(int bar, int barInPhrase, const Chord& chord, int motif, bool brass, bool variation) {
    // Motifs count from 1 and share the two shapes in turn: motif 3 has the shape of motif 1 but
    // its own seed.
    const MotifBar& shape = Motifs[(motif - 1) % 2][barInPhrase];
    // The motif's own seed makes each occurrence of a motif the same tune; a variation reseeds
    // the answering bars only.
    Random random("motif", static_cast<std::uint64_t>(motif * 100 + barInPhrase + (variation ? 50 : 0)));
    const std::vector<float>& rhythm = MelodyRhythms[static_cast<size_t>(shape.rhythm)];
    const float low = static_cast<float>(m_tonic + 14);
    const float high = static_cast<float>(m_tonic + 29);
    // A phrase opens on the chord tone nearest m_tonic + 21; its later bars go on from the note
    // the previous bar ended on.
    float note = barInPhrase == 0 ? NearestChordTone(chord, static_cast<float>(m_tonic + 21)) : m_lastMelodyNote;
    float beat = 0.0f;
    for (size_t k = 0; k < rhythm.size(); ++k) {
        // True for notes that start on a whole beat: in the rhythm 1.5, 0.5, 1, 1 that is all but
        // the second.
        const bool strong = std::fmod(beat, 1.0f) < 0.01f;
        if (k > 0 || barInPhrase > 0) {
            // One or two scale steps in the motif's direction, turned round about one time in
            // four.
            const int steps = shape.direction * (1 + random.Int(2)) * (random.Uniform() < 0.25 ? -1 : 1);
            note = ScaleStep(note, steps);
            if (strong) {
                // Notes on the beat are pulled onto the chord, while those between beats may stay
                // on other scale notes.
                note = NearestChordTone(chord, note);
            }
        }
        // The range spans 15 semitones, so a note just outside it lands inside after one octave.
        if (note < low) {
            note += 12.0f;
        } else if (note > high) {
            note -= 12.0f;
        }
        // The 8 percent cut from the length leaves a small gap before the next note.
        const float seconds = rhythm[k] * BeatSeconds() * 0.92f;
        const Note played{FrameAt(bar, beat), seconds, note, Humanise(strong ? 0.85f : 0.7f), -0.15f};
        if (brass) {
            Brass(m_loop, played);
        } else {
            Lead(m_loop, played);
        }
        beat += rhythm[k];
    }
    m_lastMelodyNote = note;
}

}  // namespace content
