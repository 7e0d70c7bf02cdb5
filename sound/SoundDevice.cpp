/*
 * Fills in a 16-bit PCM format: mono at 44100 Hz gets a block align of 2 and 88200 bytes per
 * second.
 */
#include "sound/SoundDevice.h"

SoundFormat MakePcmFormat(int channels, int samplesPerSecond) {
    SoundFormat format{};
    format.formatTag = SoundFormatPcm;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSecond = static_cast<uint32_t>(samplesPerSecond);
    format.blockAlign = static_cast<uint16_t>(2 * channels);
    format.avgBytesPerSecond = format.blockAlign * format.samplesPerSecond;
    format.bitsPerSample = 16;
    return format;
}
