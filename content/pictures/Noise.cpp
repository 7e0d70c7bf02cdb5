/*
 * Fills a table of random values once from the seed, then answers each sample by blending the four
 * lattice points around it. Lookups wrap at a period passed by the caller, which makes the result
 * tile; the octave sum passes a larger period for each finer layer. Sampling changes no state.
 */
#include "content/pictures/Noise.h"

#include "content/Random.h"

#include <cmath>

namespace content {

namespace {

constexpr int LatticeSize = 256;

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

int Wrap(int value, int period) {
    const int m = value % period;
    // The % operator keeps the sign of the dividend, so -1 with period 16 gives -1 and is moved up
    // to 15.
    return m < 0 ? m + period : m;
}

}  // namespace

TileNoise::TileNoise(std::uint64_t seed, int period) : m_period(period), m_values(LatticeSize * LatticeSize) {
    Random random("noise", seed);
    for (float& v : m_values) {
        v = static_cast<float>(random.Uniform());
    }
}

float TileNoise::Lattice(int x, int y, int period) const {
    return m_values[static_cast<size_t>(Wrap(y, period) % LatticeSize) * LatticeSize + Wrap(x, period) % LatticeSize];
}

float TileNoise::At(float x, float y) const {
    // A plain cast would round -0.25 to 0; floor gives cell -1 and fraction 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const float top = Lattice(ix, iy, m_period) + (Lattice(ix + 1, iy, m_period) - Lattice(ix, iy, m_period)) * tx;
    const float bottom =
        Lattice(ix, iy + 1, m_period) + (Lattice(ix + 1, iy + 1, m_period) - Lattice(ix, iy + 1, m_period)) * tx;
    return top + (bottom - top) * ty;
}

float TileNoise::Fractal(float x, float y, int octaves) const {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    float scale = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave repeats at period x scale, so the doubled frequency still tiles.
        const float fx = x * scale;
        const float fy = y * scale;
        const float fx0 = std::floor(fx);
        const float fy0 = std::floor(fy);
        const int period = m_period * static_cast<int>(scale);
        const int ix = static_cast<int>(fx0);
        const int iy = static_cast<int>(fy0);
        const float tx = Smooth(fx - fx0);
        const float ty = Smooth(fy - fy0);
        // The shift of 17 columns per octave keeps the layers from reading the same lattice points
        // near the origin; a whole shift leaves the period unchanged.
        const float a = Lattice(ix + i * 17, iy, period);
        const float b = Lattice(ix + 1 + i * 17, iy, period);
        const float c = Lattice(ix + i * 17, iy + 1, period);
        const float d = Lattice(ix + 1 + i * 17, iy + 1, period);
        const float top = a + (b - a) * tx;
        const float bottom = c + (d - c) * tx;
        sum += (top + (bottom - top) * ty) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25, so their sum is divided by 1.75. At least one octave is
    // needed for a total above zero.
    return sum / total;
}

}  // namespace content
