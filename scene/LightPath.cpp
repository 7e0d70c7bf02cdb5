/*
 * Turns a ring of keys into cubic Bezier segments of equal parameter length and evaluates them.
 * Build must run again after the keys change, since Evaluate reads only the segments.
 */
#include "scene/LightPath.h"

#include <algorithm>
#include <cmath>

void LightPath::Build(const std::vector<Vec3>& newKeys) {
    keys = newKeys;
    segments.clear();
    const std::size_t n = keys.size();
    if (n == 0) {
        segmentLength = 0.0f;
        return;
    }
    const auto key = [&](std::size_t i) { return keys[i % n]; };
    for (std::size_t i = 0; i < n; ++i) {
        // The tangent at each key runs from its previous key to its next, so the curve is smooth.
        const Vec3 start = key(i), end = key(i + 1);
        // Adding n - 1 steps back one key without going below zero. For keys 0, 2, 4, 2 the second
        // segment is 2, 4, 4, 4.
        segments.push_back({start, start + (end - key(i + n - 1)) * 0.5f, end - (key(i + 2) - start) * 0.5f, end});
    }
    segmentLength = 1.0f / static_cast<float>(n);
}

Vec3 LightPath::Evaluate(float t) const {
    if (segments.empty()) return {0.0f, 0.0f, 0.0f};
    t = std::clamp(t, 0.0f, 0.9999999f);
    // With four keys, t = 0.6 gives segment 2 and u = 0.4.
    const std::size_t i = std::min(static_cast<std::size_t>(t / segmentLength), segments.size() - 1);
    const float u = std::fmod(t, segmentLength) / segmentLength;
    const float v = 1.0f - u;
    const std::array<Vec3, 4>& p = segments[i];
    return p[0] * (v * v * v) + p[1] * (3.0f * u * v * v) + p[2] * (3.0f * u * u * v) + p[3] * (u * u * u);
}
