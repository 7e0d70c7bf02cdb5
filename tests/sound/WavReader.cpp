#include "tests/sound/WavReader.h"

#include <cstdio>
#include <cstring>

namespace {

uint32_t Little(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

WavData ReadWav(const std::string& path) {
    WavData wav;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return wav;
    std::vector<uint8_t> bytes;
    uint8_t block[65536];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof(block), file)) > 0) bytes.insert(bytes.end(), block, block + got);
    std::fclose(file);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return wav;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Little(&bytes[at + 4], 4);
        const uint8_t* body = &bytes[at + 8];
        // A chunk still being written (size 0 or beyond the end) runs to the end of the file.
        const size_t available = bytes.size() - (at + 8);
        const size_t length = (size == 0 || size > available) ? available : size;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && length >= 16) {
            channels = static_cast<int>(Little(body + 2, 2));
            rate = static_cast<int>(Little(body + 4, 4));
            bits = static_cast<int>(Little(body + 14, 2));
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && bits == 16) {
            wav.channels = channels;
            wav.rate = rate;
            wav.samples.resize(length / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(Little(body + 2 * i, 2));
            return wav;
        }
        at += 8 + length + (length & 1);
    }
    return wav;
}
