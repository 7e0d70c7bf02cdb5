#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PCM or float WAV file as a capture writes it, with its samples converted to 16 bits.
struct WavData {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Reads the format and data chunks; channels stays 0 when the file is not such a WAV.
WavData ReadWav(const std::string& path);
