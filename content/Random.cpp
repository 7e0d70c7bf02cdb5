#include "content/Random.h"

namespace content {

namespace {

// FNV-1a over the stream name: stable across compilers, unlike std::hash.
std::uint64_t HashName(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace

Random::Random(std::string_view streamName, std::uint64_t seed) : m_state(seed ^ HashName(streamName)) {}

// splitmix64: full-period, and good enough for textures, melodies and terrain.
std::uint64_t Random::Next() {
    m_state += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Random::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Random::Range(double low, double high) { return low + (high - low) * Uniform(); }

int Random::Int(int count) {
    if (count <= 0) {
        return 0;
    }
    return static_cast<int>(Next() % static_cast<std::uint64_t>(count));
}

double Random::Signed() { return Uniform() * 2.0 - 1.0; }

}  // namespace content
