#include "content/pictures/Noise.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace content_tests {
namespace {

// Ground, water and bark textures repeat across surfaces: their noise must wrap exactly at its
// period, for every octave of the fractal sum as well.
TEST(Noise, WrapsExactlyAtItsPeriod) {
    for (int period : {4, 8, 32}) {
        const content::TileNoise noise(1234, period);
        const float p = static_cast<float>(period);
        for (float x : {0.0f, 0.37f, 1.5f, 2.9f}) {
            for (float y : {0.0f, 0.81f, 3.25f}) {
                EXPECT_NEAR(noise.At(x, y), noise.At(x + p, y), 1e-5f) << period;
                EXPECT_NEAR(noise.At(x, y), noise.At(x, y + p), 1e-5f) << period;
                EXPECT_NEAR(noise.Fractal(x, y, 4), noise.Fractal(x + p, y + p, 4), 1e-5f) << period;
            }
        }
    }
}

TEST(Noise, StaysInRangeAndVaries) {
    const content::TileNoise noise(99, 8);
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 400; ++i) {
        const float v = noise.Fractal(static_cast<float>(i) * 0.173f, static_cast<float>(i % 17) * 0.41f, 5);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    EXPECT_GT(high - low, 0.3f);
}

}  // namespace
}  // namespace content_tests
