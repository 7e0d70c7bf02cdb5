#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 16-bit PCM WAV file as the capture writes it.
struct WavData {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Reads the format and data chunks; channels stays 0 when the file is not such a WAV.
WavData ReadWav(const std::string& path);
