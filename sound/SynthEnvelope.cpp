/*
 * Precomputes a voice's control curve as a table of two straight ramps and sets how many samples
 * each table point lasts.
 */
#include "sound/SynthEnvelope.h"

#include "sound/SoundReport.h"

bool BuildEnvelope(EnvelopeTable& table, float start, float attack, float peak, float duration, float end) {
    if (attack <= 0.0f || attack >= duration) {
        ReportSoundError("");
        return false;
    }
    table.fill(0.0f);
    const int rising = static_cast<int>(attack / duration * EnvelopePoints);
    float value = start;
    if (rising > 0) {
        const float slope = (peak - start) / static_cast<float>(rising);
        for (int i = 0; i < rising; ++i, value += slope) table[i] = value;
    }
    const int falling = static_cast<int>((duration - attack) / duration * EnvelopePoints);
    if (falling > 0) {
        const float slope = (end - peak) / static_cast<float>(falling);
        for (int i = rising; i < EnvelopePoints; ++i, value += slope) table[i] = value;
    }
    // Each ramp stores value before adding its slope, so the second stops one step short of end;
    // this puts it there.
    table[EnvelopePoints - 1] = end;
    return true;
}

void Envelope::Set(float start, float attack, float peak, float duration, float end) {
    value = start;
    BuildEnvelope(table, start, attack, peak, duration, end);
    step = static_cast<int>(duration * SynthSampleRate / EnvelopePoints);
    // Below 2048 / 44100, about 0.046 s, the step truncates to 0; a 1 s envelope gets 21.
    if (step < 1) step = 1;
    countdown = step;
}
