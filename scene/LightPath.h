#pragma once

#include "core/Vec3.h"

#include <array>
#include <vector>

// A closed curve through key colours spread evenly over the day: one cubic Bezier segment from each
// key to the next, the last one leading back to the first.
class LightPath {
public:
    // One segment per key; the curve passes through every key.
    void Build(const std::vector<Vec3>& keys);
    // t is clamped to [0, 0.9999999], so the end of the day lies on the last segment.
    Vec3 Evaluate(float t) const;

    std::vector<Vec3> keys;
    std::vector<std::array<Vec3, 4>> segments;
    float segmentLength = 0.0f;
};
