/*
 * Sums cosine partials into 16-bit samples, carrying time on between Render calls so that
 * successive blocks join without a jump.
 */
#include "sound/AdditiveVoice.h"

#include "core/MathConstants.h"
#include "sound/SynthEnvelope.h"

#include <algorithm>
#include <cmath>

namespace {}

void AdditiveVoice::AddPartial(float frequency, float decay, float amplitude) {
    partials.push_back(Partial{frequency, decay, amplitude, 0.0f});
}

int AdditiveVoice::Render(int16_t* destination, int count) {
    if (partials.empty()) return 0;
    for (int i = 0; i < count; ++i) {
        float sum = 0.0f;
        for (Partial& partial : partials) {
            const float term =
                std::cos(TwoPi * partial.frequency * time) * std::exp(-partial.decay * time) * partial.amplitude;
            // Absolute values, because the cosine's positive and negative halves would otherwise
            // cancel.
            partial.magnitude += std::fabs(term);
            sum += term;
        }
        destination[i] = ToSample(sum);
        time += SynthSampleSeconds;
    }
    // Checked once per block, so pruning falls on a block's end: with blocks of 1000 samples it
    // comes after the twelfth.
    pruneCountdown -= count;
    if (pruneCountdown < 0) {
        partials.erase(std::remove_if(partials.begin(), partials.end(),
                                      [](const Partial& p) { return p.magnitude < PruneMagnitude; }),
                       partials.end());
        for (Partial& partial : partials) partial.magnitude = 0.0f;
        pruneCountdown = PrunePeriod;
    }
    // The result is in bytes, two per sample.
    return count * 2;
}
