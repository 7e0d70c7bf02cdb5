#pragma once

#include "core/MathConstants.h"

#include <cstddef>
#include <vector>

namespace content {

float MidiToHz(float note);

// Two-pole filter (RBJ cookbook forms), direct form I.
class Biquad {
public:
    static Biquad LowPass(float hz, float q);
    static Biquad HighPass(float hz, float q);
    static Biquad BandPass(float hz, float q);  // 0 dB peak gain

    float Process(float x);
    void Retune(const Biquad& other);  // new coefficients, same state (for swept filters)

private:
    static Biquad FromCookbook(float b0, float b1, float b2, float a0, float a1, float a2);

    float m_b0 = 1.0f, m_b1 = 0.0f, m_b2 = 0.0f, m_a1 = 0.0f, m_a2 = 0.0f;
    float m_x1 = 0.0f, m_x2 = 0.0f, m_y1 = 0.0f, m_y2 = 0.0f;
};

// Band-limited oscillators (polyBLEP), phase in cycles.
class Oscillator {
public:
    explicit Oscillator(float phase = 0.0f) : m_phase(phase) {}
    float Saw(float hz);
    float Square(float hz, float width = 0.5f);
    float Sine(float hz);
    float Triangle(float hz);

private:
    float Advance(float hz);  // returns the phase before the step
    float m_phase;
};

// Attack-decay-sustain-release level at time t of a note held for `hold` seconds.
float Adsr(float t, float hold, float attack, float decay, float sustain, float release);

// A stereo loop: writes past the end wrap to the start, so notes that ring over the loop point
// sound at the beginning exactly as they will when the loop repeats.
class StereoLoop {
public:
    explicit StereoLoop(size_t frames);
    size_t Frames() const { return m_left.size(); }
    void Add(size_t frame, float value, float pan);  // pan -1 (left) .. 1 (right), equal power
    void AddStereo(size_t frame, float left, float right);

    // Adds a circular reverb (the loop is fed through twice so the tail at the start is the tail
    // of the end), then normalises the peak to `peak`.
    void Finish(float reverbMix, float roomSize, float peak);
    std::vector<float> Interleaved() const;

private:
    std::vector<float> m_left;
    std::vector<float> m_right;
};

// Peak-normalises a mono sound in place.
void Normalise(std::vector<float>& samples, float peak);

}  // namespace content
