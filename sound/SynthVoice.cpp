/*
 * Defines the live voice counter and the clamped conversion from float to 16-bit samples.
 */
#include "sound/SynthVoice.h"

#include <algorithm>

std::atomic<int> LiveSynthVoiceCount{0};

int16_t ToSample(float value) {
    constexpr float Limit = 32766.0f;
    return static_cast<int16_t>(std::clamp(value * Limit, -Limit, Limit));
}
