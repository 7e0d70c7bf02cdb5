/*
 * Loads a WAV file whole and turns its data chunk into 16-bit samples. ReadWav walks the chunks,
 * takes the layout from the format chunk and converts the data with ToSample16, and Little reads
 * the little-endian numbers for both. Channels left at 0 mean failure, so the result is filled in
 * only once the data chunk is accepted.
 */
#include "tests/sound/WavReader.h"

#include <cstdio>
#include <cstring>

namespace {

uint32_t Little(const uint8_t* bytes, int count) {
    // Starts at the last byte, the highest: the bytes 44 AC 00 00 give 0xAC44, which is 44100.
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

constexpr uint32_t PcmTag = 1;
constexpr uint32_t FloatTag = 3;
constexpr uint32_t ExtensibleTag = 0xFFFE;

// One sample of any width the sound card may be opened with, as 16 bits.
int16_t ToSample16(const uint8_t* at, int width, bool isFloat) {
    if (isFloat) {
        // ReadWav accepts floats at 32 bits only, hence the four bytes. The value is clamped
        // before the cast, since converting one out of range is undefined: 1.5 becomes 32767.
        const uint32_t raw = Little(at, 4);
        float value = 0.0f;
        std::memcpy(&value, &raw, 4);
        const float scaled = value * 32767.0f;
        return static_cast<int16_t>(scaled > 32767.0f ? 32767.0f : (scaled < -32768.0f ? -32768.0f : scaled));
    }
    // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes 32512.
    if (width == 1) return static_cast<int16_t>((static_cast<int>(at[0]) - 128) << 8);
    // Signed little-endian: the two highest bytes are the 16-bit sample.
    return static_cast<int16_t>(Little(at + width - 2, 2));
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
    uint32_t tag = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Little(&bytes[at + 4], 4);
        const uint8_t* body = &bytes[at + 8];
        // A chunk still being written (size 0 or beyond the end) runs to the end of the file.
        const size_t available = bytes.size() - (at + 8);
        const size_t length = (size == 0 || size > available) ? available : size;
        // 16 bytes reach just to the end of the last basic field, the bits at 14 and 15.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && length >= 16) {
            tag = Little(body, 2);
            channels = static_cast<int>(Little(body + 2, 2));
            rate = static_cast<int>(Little(body + 4, 4));
            bits = static_cast<int>(Little(body + 14, 2));
            // The extensible form keeps the real tag at byte 24. A shorter chunk keeps 0xFFFE and
            // is refused at the data chunk.
            if (tag == ExtensibleTag && length >= 26) tag = Little(body + 24, 2);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && channels > 0) {
            const int width = bits / 8;
            if (width == 0 || (tag != PcmTag && !(tag == FloatTag && bits == 32))) return wav;
            wav.channels = channels;
            wav.rate = rate;
            // An incomplete last sample is dropped: 7 bytes at width 2 give 3 samples.
            wav.samples.resize(length / width);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = ToSample16(body + width * i, width, tag == FloatTag);
            return wav;
        }
        // Chunks are padded to an even length, so a body of 5 bytes moves on by 14.
        at += 8 + length + (length & 1);
    }
    return wav;
}
