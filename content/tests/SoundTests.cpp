/*
 * Decodes the generated Ogg Vorbis files to float samples with libvorbisfile and checks their
 * format, length and loudness. Decode fills a Decoded, and Rms then measures a range of its
 * samples. Ranges count single values rather than frames, so stereo positions are twice the frame
 * number.
 */
#include "content/tests/ContentDir.h"

#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <cmath>

namespace content_tests {
namespace {

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;  // interleaved
};

// Appends to out.samples, so out should be freshly made. Channels and rate are read once, before
// the loop, and taken to hold for the whole file.
bool Decode(const std::filesystem::path& path, Decoded& out) {
    OggVorbis_File file;
    if (ov_fopen(path.string().c_str(), &file) != 0) {
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    float** pcm = nullptr;
    int section = 0;
    long frames = 0;
    // Each call yields at most 4096 frames as one array per channel, which the inner loops
    // interleave.
    while ((frames = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < out.channels; ++c) {
                out.samples.push_back(pcm[c][i]);
            }
        }
    }
    ov_clear(&file);
    // The loop ends on 0 at the end of the stream or on a negative error code, so a damaged file
    // counts as a failure even if some samples were decoded.
    return frames == 0;
}

// The range must not be empty, because the sum is divided by its length. The squares are added up
// as doubles so that minutes of samples do not lose precision.
float Rms(const std::vector<float>& samples, size_t begin, size_t end) {
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

TEST(Sounds, EveryEffectAndVoiceDecodesAsAudibleMono44100) {
    const char* paths[] = {
        "data\\sounds\\allyengage0.ogg",         "data\\sounds\\allyengage1.ogg",
        "data\\sounds\\allyengage2.ogg",         "data\\sounds\\allydeath0.ogg",
        "data\\sounds\\allydeath1.ogg",          "data\\sounds\\allydeath2.ogg",
        "data\\sounds\\plrdeath0.ogg",           "data\\sounds\\plrdeath1.ogg",
        "data\\sounds\\plrdeath2.ogg",           "data\\sounds\\enemydeath0.ogg",
        "data\\sound effects\\rifle_sound.ogg",  "data\\sounds\\titleintro\\swirlin0.ogg",
        "data\\sounds\\titleintro\\shiney2.ogg", "data\\sounds\\titleintro\\swirlout0.ogg",
        "data\\sounds\\corvinbalster.ogg",
    };
    for (const char* path : paths) {
        Decoded sound;
        ASSERT_TRUE(Decode(PathOf(path), sound)) << path;
        EXPECT_EQ(sound.channels, 1) << path;
        EXPECT_EQ(sound.rate, 44100) << path;
        // With one channel a sample is a frame, so 44100 / 5 = 8820 samples are 0.2 s. Stopping
        // here also keeps Rms from getting an empty range.
        ASSERT_GT(sound.samples.size(), 44100u / 5) << path << " is shorter than 0.2 s";
        EXPECT_GT(Rms(sound.samples, 0, sound.samples.size()), 0.02f) << path << " is nearly silent";
    }
}

TEST(Sounds, MusicIsLongStereoThatLoopsWithoutAFadeOrGap) {
    for (const char* path : {"data\\music\\fieldbattle.ogg", "data\\music\\tazmerol.ogg"}) {
        Decoded music;
        ASSERT_TRUE(Decode(PathOf(path), music)) << path;
        EXPECT_EQ(music.channels, 2) << path;
        EXPECT_EQ(music.rate, 44100) << path;
        const size_t frames = music.samples.size() / 2;
        EXPECT_GT(frames, 44100u * 120) << path << " is shorter than two minutes";
        // A loop that fades out, or starts from silence, would be heard at every repeat.
        const size_t halfSecond = 2 * 44100 / 2;
        const float head = Rms(music.samples, 0, halfSecond);
        const float tail = Rms(music.samples, music.samples.size() - halfSecond, music.samples.size());
        EXPECT_GT(head, 0.02f) << path;
        EXPECT_GT(tail, 0.02f) << path;
        // Dividing the larger by the smaller limits the jump in either direction: 0.12 against
        // 0.04 gives 3 and passes.
        EXPECT_LT(std::max(head, tail) / std::min(head, tail), 4.0f) << path;
    }
}

}  // namespace
}  // namespace content_tests
