/*
 * Supplies the signal processing that sounds are built from: pitch conversion, filters,
 * oscillators, an envelope and a stereo buffer that wraps. An instrument advances its oscillators
 * and filters once per frame, scales the result by an envelope and adds it to a StereoLoop.
 * Oscillators and filters keep state between calls, so each voice needs its own instance, run in
 * frame order. Once the notes are in, Finish adds the reverb and sets the level of the whole loop,
 * and Interleaved then copies it out.
 */
#include "content/audio/Dsp.h"

#include "content/audio/Ogg.h"

#include <algorithm>
#include <cmath>

namespace content {

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

namespace {

// The clamp keeps the angle strictly between 0 and Pi, so its sine, and with it alpha in the
// filters, stays positive for a positive q. A sweep can therefore ask for a cutoff beyond the
// usable range and still get a stable filter.
float Omega(float hz) { return TwoPi * std::clamp(hz, 10.0f, SampleRate * 0.45f) / SampleRate; }

}  // namespace

// Dividing by a0 here lets Process do without a division per sample. For a positive q, a0 is 1 +
// alpha and so above one.
Biquad Biquad::FromCookbook(float b0, float b1, float b2, float a0, float a1, float a2) {
    Biquad f;
    f.m_b0 = b0 / a0;
    f.m_b1 = b1 / a0;
    f.m_b2 = b2 / a0;
    f.m_a1 = a1 / a0;
    f.m_a2 = a2 / a0;
    return f;
}

Biquad Biquad::LowPass(float hz, float q) {
    const float w = Omega(hz);
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    return FromCookbook((1.0f - c) * 0.5f, 1.0f - c, (1.0f - c) * 0.5f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

Biquad Biquad::HighPass(float hz, float q) {
    const float w = Omega(hz);
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    return FromCookbook((1.0f + c) * 0.5f, -(1.0f + c), (1.0f + c) * 0.5f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

Biquad Biquad::BandPass(float hz, float q) {
    const float w = Omega(hz);
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    return FromCookbook(alpha, 0.0f, -alpha, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

float Biquad::Process(float x) {
    const float y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // The older slot has to be filled before the newer one is overwritten, or both would hold the
    // same sample.
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return y;
}

// Assigning a whole new filter would also zero the history and put a jump in the output at every
// step of a sweep.
void Biquad::Retune(const Biquad& other) {
    m_b0 = other.m_b0;
    m_b1 = other.m_b1;
    m_b2 = other.m_b2;
    m_a1 = other.m_a1;
    m_a2 = other.m_a2;
}

namespace {

// Correction that rounds off a jump of height 2 at the phase wrap, where t is the phase and dt the
// step per sample. It is zero except within one step of the wrap. With dt = 0.01, t = 0.995 gives
// 0.25 and t = 0.005 gives -0.25.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Oscillator::Advance(float hz) {
    const float phase = m_phase;
    m_phase += hz / SampleRate;
    // Taking off the whole cycles keeps the phase in 0..1, which PolyBlep relies on, and stops
    // float precision from fading over a long note.
    m_phase -= std::floor(m_phase);
    return phase;
}

float Oscillator::Saw(float hz) {
    const float dt = hz / SampleRate;
    const float t = Advance(hz);
    // The saw drops from 1 to -1 at the wrap, so the correction is subtracted; Square adds it for
    // its rising edge.
    return 2.0f * t - 1.0f - PolyBlep(t, dt);
}

float Oscillator::Square(float hz, float width) {
    const float dt = hz / SampleRate;
    const float t = Advance(hz);
    float value = t < width ? 1.0f : -1.0f;
    value += PolyBlep(t, dt);
    // The falling edge sits at t = width, so the phase is moved to make that point the wrap. With
    // width 0.4, t = 0.39 becomes 0.99 and t = 0.4 becomes 0.
    float shifted = t + 1.0f - width;
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, dt);
    return value;
}

float Oscillator::Sine(float hz) { return std::sin(TwoPi * Advance(hz)); }

float Oscillator::Triangle(float hz) {
    const float t = Advance(hz);
    // Runs from -1 at phase 0 up to 1 at 0.5 and back. The wave has corners but no jump, so it
    // goes without PolyBlep.
    return 1.0f - 4.0f * std::fabs(t - 0.5f);
}

float Adsr(float t, float hold, float attack, float decay, float sustain, float release) {
    auto held = [&](float time) {
        if (time < attack) {
            return time / attack;
        }
        if (time < attack + decay) {
            return 1.0f - (1.0f - sustain) * (time - attack) / decay;
        }
        return sustain;
    };
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < hold) {
        return held(t);
    }
    const float after = t - hold;
    // The release starts from the level reached at the end of the hold, so a note let go during
    // its attack does not jump. With attack 0.6 and hold 0.3 it fades from 0.5. A release of zero
    // returns 0 before the division.
    return after >= release ? 0.0f : held(hold) * (1.0f - after / release);
}

StereoLoop::StereoLoop(size_t frames) : m_left(frames, 0.0f), m_right(frames, 0.0f) {}

void StereoLoop::Add(size_t frame, float value, float pan) {
    // Maps pan -1..1 to an angle of 0 to a quarter turn. The centre gives about 0.707 on both
    // sides, and the squares of the two gains sum to one at any position.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * Pi * 0.25f;
    AddStereo(frame, value * std::cos(angle), value * std::sin(angle));
}

void StereoLoop::AddStereo(size_t frame, float left, float right) {
    // The loop must have at least one frame, as the remainder by zero is undefined. Samples are
    // added, not assigned, so overlapping notes mix.
    const size_t i = frame % m_left.size();
    m_left[i] += left;
    m_right[i] += right;
}

namespace {

// A Schroeder reverberator: parallel feedback combs into series all-passes, one per channel
// with slightly different delays for width.
class Reverb {
public:
    Reverb(float roomSize, int spread) {
        for (int length : {1116, 1188, 1277, 1356, 1422, 1491}) {
            m_combs.push_back({std::vector<float>(static_cast<size_t>(length + spread), 0.0f), 0, 0.0f});
        }
        for (int length : {556, 441, 341}) {
            m_allpasses.push_back({std::vector<float>(static_cast<size_t>(length + spread), 0.0f), 0, 0.0f});
        }
        // A room size of 0..1 gives a feedback of 0.7..0.98. It has to stay below one for the
        // echoes to die away.
        m_feedback = 0.7f + 0.28f * roomSize;
    }

    float Process(float input) {
        float sum = 0.0f;
        for (Delay& comb : m_combs) {
            // The slot holds what was written one full line length ago, so it must be read before
            // the new input replaces it.
            const float out = comb.line[comb.index];
            comb.state = out * 0.75f + comb.state * 0.25f;  // damping
            comb.line[comb.index] = input + comb.state * m_feedback;
            comb.index = (comb.index + 1) % comb.line.size();
            sum += out;
        }
        float out = sum * (1.0f / 6.0f);
        for (Delay& pass : m_allpasses) {
            const float delayed = pass.line[pass.index];
            pass.line[pass.index] = out + delayed * 0.5f;
            pass.index = (pass.index + 1) % pass.line.size();
            out = delayed - out;
        }
        return out;
    }

private:
    struct Delay {
        std::vector<float> line;
        size_t index;
        float state;
    };
    std::vector<Delay> m_combs;
    std::vector<Delay> m_allpasses;
    float m_feedback;
};

}  // namespace

void StereoLoop::Finish(float reverbMix, float roomSize, float peak) {
    const size_t frames = m_left.size();
    if (reverbMix > 0.0f) {
        Reverb left(roomSize, 0);
        Reverb right(roomSize, 23);
        std::vector<float> wetLeft(frames);
        std::vector<float> wetRight(frames);
        // The first pass serves to charge the delay lines with the end of the loop; the second
        // overwrites its output. The dry channels are left alone until both passes are done,
        // otherwise the reverb would be fed its own result.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < frames; ++i) {
                const float mono = (m_left[i] + m_right[i]) * 0.5f;
                wetLeft[i] = left.Process(mono);
                wetRight[i] = right.Process(mono);
            }
        }
        for (size_t i = 0; i < frames; ++i) {
            m_left[i] += wetLeft[i] * reverbMix;
            m_right[i] += wetRight[i] * reverbMix;
        }
    }
    // The small floor avoids a division by zero, so a silent loop stays silent. One gain serves
    // both channels, which keeps the stereo balance.
    float top = 1e-6f;
    for (size_t i = 0; i < frames; ++i) {
        top = std::max({top, std::fabs(m_left[i]), std::fabs(m_right[i])});
    }
    const float gain = peak / top;
    for (size_t i = 0; i < frames; ++i) {
        m_left[i] *= gain;
        m_right[i] *= gain;
    }
}

std::vector<float> StereoLoop::Interleaved() const {
    std::vector<float> out(m_left.size() * 2);
    for (size_t i = 0; i < m_left.size(); ++i) {
        out[2 * i] = m_left[i];
        out[2 * i + 1] = m_right[i];
    }
    return out;
}

void Normalise(std::vector<float>& samples, float peak) {
    float top = 1e-6f;
    for (float s : samples) {
        top = std::max(top, std::fabs(s));
    }
    for (float& s : samples) {
        s *= peak / top;
    }
}

}  // namespace content
