#pragma once

#include <cstddef>

namespace content {

class Random;
class StereoLoop;

// One note for an instrument: where it starts (in frames of the loop), how long it is held,
// its pitch as a MIDI number, loudness 0..1 and stereo position -1..1.
struct Note {
    size_t frame = 0;
    float seconds = 0.25f;
    float midi = 60.0f;
    float velocity = 1.0f;
    float pan = 0.0f;
};

void Kick(StereoLoop& loop, const Note& note);
void Snare(StereoLoop& loop, const Note& note, Random& random);
void HiHat(StereoLoop& loop, const Note& note, Random& random);  // longer seconds: open hat
void Tom(StereoLoop& loop, const Note& note);                    // pitched drum (timpani-like when low)
void Crash(StereoLoop& loop, const Note& note, Random& random);
void Bass(StereoLoop& loop, const Note& note);           // filtered saw with a sine below
void Pad(StereoLoop& loop, const Note& note);            // detuned saws, slow swell
void Lead(StereoLoop& loop, const Note& note);           // square/saw with delayed vibrato
void Brass(StereoLoop& loop, const Note& note);          // saws with an opening filter
void ElectricPiano(StereoLoop& loop, const Note& note);  // two-operator FM, decaying index
void Bell(StereoLoop& loop, const Note& note);           // inharmonic FM
void Pluck(StereoLoop& loop, const Note& note);          // Karplus-Strong string

}  // namespace content
