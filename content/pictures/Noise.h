#pragma once

#include <cstdint>
#include <vector>

namespace content {

// Smooth value noise on a lattice that repeats every `period` cells, so textures made from it
// tile without seams.
class TileNoise {
public:
    TileNoise(std::uint64_t seed, int period);

    float At(float x, float y) const;  // 0..1; x, y in lattice cells
    // Sum of octaves (each doubling the frequency, halving the weight), normalised to 0..1.
    float Fractal(float x, float y, int octaves) const;

private:
    float Lattice(int x, int y, int period) const;

    int m_period;
    std::vector<float> m_values;
};

}  // namespace content
