#pragma once

#include <array>

constexpr int EnvelopePoints = 2048;
constexpr int SynthSampleRate = 44100;
constexpr float SynthSampleSeconds = 1.0f / 44100.0f;

using EnvelopeTable = std::array<float, EnvelopePoints>;

// Fills the table with a ramp from start to peak over the attack and from there towards end over
// the rest of the duration (seconds); the last point is end. Rejects (and leaves the table as it
// was) an attack that is not strictly between 0 and the duration; returns whether it built.
bool BuildEnvelope(EnvelopeTable& table, float start, float attack, float peak, float duration, float end);

// A control value that walks through its table, one point every step samples. It holds start for
// the first step samples and the table's last point once the table is exhausted. A table that
// was never built reads as zeros.
struct Envelope {
    EnvelopeTable table{};
    int step = 1;  // samples per table point, at least 1
    int position = 0;
    int countdown = 1;
    float value = 0.0f;

    void Set(float start, float attack, float peak, float duration, float end);
    // Called after every rendered sample.
    void Advance() {
        if (--countdown > 0) return;
        countdown = step;
        if (position < EnvelopePoints - 1) ++position;
        value = table[position];
    }
    bool AtLastPoint() const { return position == EnvelopePoints - 1; }
};
