#pragma once

#include "content/Random.h"
#include "content/audio/Dsp.h"
#include "content/audio/Instruments.h"

#include <string_view>
#include <vector>

namespace content {

// A chord as semitones above the key's tonic and its third.
struct Chord {
    int root = 0;
    bool minor = true;
};

// Parts of one section, each off or in one of its styles.
struct Section {
    std::vector<Chord> progression;  // one chord per bar, repeated over the section
    int bars = 8;
    int drums = 0;  // 0 none, 1 light, 2 full, 3 toms and timpani only
    int bass = 0;   // 0 none, 1 long notes, 2 driving eighths
    bool pad = true;
    int arpeggio = 0;          // 0 none, 1 plucked sixteenths, 2 electric piano eighths, 3 bells
    int melody = 0;            // 0 none, else the motif number (1, 2) played by the lead voice
    bool brassMelody = false;  // the melody on brass instead of the lead
    bool stabs = false;        // brass chord stabs on the off-beats
    bool fillAtEnd = false;    // a tom fill in the last bar leading into the next section
};

// Writes a looping piece bar by bar from section descriptions: a minor key, four beats a bar,
// a melody made of remembered motifs so the tune comes back recognisably.
class Composer {
public:
    Composer(std::string_view name, int tonic, float bpm, int totalBars);

    void Play(const std::vector<Section>& sections);
    StereoLoop& Loop() { return m_loop; }

private:
    size_t FrameAt(int bar, float beat) const;
    float BeatSeconds() const { return 60.0f / m_bpm; }
    float Humanise(float velocity);

    void Drums(int bar, const Section& section, bool lastBar);
    void BassLine(int bar, const Chord& chord, int style);
    void PadChord(int bar, const Chord& chord);
    void Arpeggio(int bar, const Chord& chord, int style);
    void Stabs(int bar, const Chord& chord);
    void MelodyBar(int bar, int barInPhrase, const Chord& chord, int motif, bool brass, bool variation);

    std::vector<float> ChordNotes(const Chord& chord, int octaveBase) const;
    float NearestChordTone(const Chord& chord, float near) const;
    float ScaleStep(float from, int steps) const;

    Random m_random;
    int m_tonic;
    float m_bpm;
    StereoLoop m_loop;
    float m_lastMelodyNote;
};

}  // namespace content
