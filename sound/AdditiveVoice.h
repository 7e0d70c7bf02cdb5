#pragma once

#include "sound/SynthVoice.h"

#include <vector>

// Hits on bodies: a sum of decaying cosine partials. Every quarter second the partials whose
// output added up to less than 0.01 since the last check are dropped; with none left the voice
// is done.
class AdditiveVoice : public SynthVoice {
public:
    struct Partial {
        float frequency;  // Hz
        float decay;      // per second
        float amplitude;
        float magnitude;  // sum of |output| since the last check
    };

    int Render(int16_t* destination, int count) override;
    bool IsDone() const override { return partials.empty(); }

    void AddPartial(float frequency, float decay, float amplitude);
    void ClearPartials() { partials.clear(); }

    const std::vector<Partial>& Partials() const { return partials; }

private:
    static constexpr int PrunePeriod = 11025;
    static constexpr float PruneMagnitude = 0.01f;

    float time = 0.0f;
    int pruneCountdown = PrunePeriod;
    std::vector<Partial> partials;
};
