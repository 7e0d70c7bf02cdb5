#pragma once

#include <cstdint>
#include <string_view>

namespace content {

// Deterministic random numbers for asset generation. Every asset seeds its own stream from the
// fixed project seed and its name, so assets do not depend on the order they are generated in.
class Random {
public:
    static constexpr std::uint64_t ProjectSeed = 0x6B65786F2D303031ull;

    explicit Random(std::string_view streamName, std::uint64_t seed = ProjectSeed);

    std::uint64_t Next();                   // 64 random bits
    double Uniform();                       // [0, 1)
    double Range(double low, double high);  // [low, high)
    int Int(int count);                     // 0 .. count - 1; 0 when count <= 0
    double Signed();                        // [-1, 1)

private:
    std::uint64_t m_state;
};

}  // namespace content
