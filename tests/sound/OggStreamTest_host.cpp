#include "sound/HostSoundDevice.h"
#include "sound/OggControllers.h"
#include "sound/SoundItem.h"
#include "sound/StreamRing.h"
#include "tests/sound/OggTestFile.h"
#include "tests/sound/WavReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr uint32_t PassFrames = 882;  // the sound thread's 20 ms

struct StreamCase {
    const char* name;
    int channels;
    int frames;
    bool loop;
    int loopStart;          // sample frame
    int claimedFrames = 0;  // the length the item is given, when not the file's own
};

// The stream as it should sound: the data, then the data from the loop start again and again,
// or silence.
std::vector<int16_t> ExpectedPlayback(const std::vector<int16_t>& pcm, const StreamCase& c, size_t frames) {
    std::vector<int16_t> out;
    const size_t loopAt = static_cast<size_t>(c.loopStart) * c.channels;
    size_t at = 0;
    while (out.size() < frames * c.channels) {
        if (at == pcm.size()) {
            if (!c.loop) break;
            at = loopAt;
        }
        out.push_back(pcm[at++]);
    }
    out.resize(frames * c.channels, 0);
    return out;
}

// The buffers come from a pool: each still holds the sound it played before.
void FillWithAnEarlierSound(SoundBuffer& buffer) {
    LockedPieces pieces;
    ASSERT_TRUE(buffer.Lock(0, StreamRingBytes, false, pieces));
    std::memset(pieces.first, 0x55, pieces.firstBytes);
    buffer.Unlock(pieces);
}

// Plays an item through the stand-in device the way the sound thread drives it: one controller
// update per 20 ms pass. Returns the captured left and right samples as the file's channels.
struct StreamRun {
    std::vector<int16_t> played;  // interleaved in the file's channel count
    int finishedAtFrame = -1;     // mix frame of the pass that saw the controller finish
    int trailingSilences = 0;
};

StreamRun RunStream(const std::string& file, const StreamCase& c, int seconds) {
    HostSoundDevice device;
    const std::string capture = TestSoundPath(std::string(c.name) + ".wav");
    EXPECT_TRUE(device.StartCapture(capture));
    const SoundFormat format = MakePcmFormat(c.channels, 44100);
    const SoundBufferDesc desc{SoundBufferDescSize, SoundCaps::CtrlVolume | SoundCaps::GetCurrentPosition2,
                               StreamRingBytes, &format, Sound3DAlgorithm::Default};
    std::unique_ptr<SoundBuffer> buffer(device.CreateBuffer(desc));
    FillWithAnEarlierSound(*buffer);
    OggMusicController controller;
    EXPECT_TRUE(controller.decoder.Open(file));

    SoundItem item;
    item.buffer = buffer.get();
    item.desc = desc;
    item.total = item.remaining = (c.claimedFrames > 0 ? c.claimedFrames : c.frames) * c.channels * 2;
    item.streaming = item.total > StreamRingBytes;
    item.loop = c.loop;
    item.loopStart = c.loopStart;
    item.firstFill = true;
    item.playing = true;
    item.controller = &controller;

    StreamRun run;
    for (uint32_t frame = 0; frame < static_cast<uint32_t>(seconds) * 44100; frame += PassFrames) {
        const int before = item.remaining;
        controller.Update(item, 0.02f);
        if (item.remaining == -1 && before != -1) ++run.trailingSilences;
        if (controller.IsFinished()) {
            ++run.trailingSilences;
            run.finishedAtFrame = static_cast<int>(frame);
            break;
        }
        device.Advance(PassFrames);
    }
    device.StopCapture();
    const WavData wav = ReadWav(capture);
    std::remove(capture.c_str());
    for (size_t i = 0; i + 1 < wav.samples.size(); i += 2) {
        run.played.push_back(wav.samples[i]);
        if (c.channels == 2) run.played.push_back(wav.samples[i + 1]);
    }
    return run;
}

class OggStreamTest : public testing::TestWithParam<StreamCase> {};

TEST_P(OggStreamTest, PlaysTheDataThenLoopsOrEnds) {
    const StreamCase c = GetParam();
    const std::string file = TestSoundPath(std::string(c.name) + ".ogg");
    ASSERT_TRUE(WriteOggFile(file, c.channels, 44100, MakeTone(c.frames, c.channels, 440.0f)));
    const std::vector<int16_t> pcm = DecodeWholeFile(file);
    const StreamRun run = RunStream(file, c, c.loop ? 3 * c.frames / 44100 + 2 : c.frames / 44100 + 3);
    std::remove(file.c_str());
    ASSERT_EQ(pcm.size(), static_cast<size_t>(c.frames) * c.channels);

    const size_t frames = run.played.size() / c.channels;
    const std::vector<int16_t> expected = ExpectedPlayback(pcm, c, frames);
    ASSERT_EQ(run.played.size(), expected.size());
    size_t firstDifference = 0;
    while (firstDifference < expected.size() && run.played[firstDifference] == expected[firstDifference])
        ++firstDifference;
    EXPECT_EQ(firstDifference, expected.size()) << "the playback differs from sample " << firstDifference;

    if (c.loop) {
        EXPECT_EQ(run.finishedAtFrame, -1) << "a loop never ends by itself";
        EXPECT_GT(frames, 3u * c.frames) << "at least three passes of the data were heard";
        return;
    }
    // Two halves of silence after the data; the second is written once the play cursor has left
    // the half that held the first.
    ASSERT_GE(run.finishedAtFrame, 0);
    EXPECT_EQ(run.trailingSilences, 2);
    EXPECT_GE(frames, static_cast<size_t>(c.frames));
    const int halfFrames = StreamHalfBytes / (2 * c.channels);
    const int halves = (c.frames + halfFrames - 1) / halfFrames;
    EXPECT_GE(run.finishedAtFrame, halves * halfFrames);
    EXPECT_LT(run.finishedAtFrame, (halves + 1) * halfFrames + static_cast<int>(PassFrames));
}

TEST(OggStreamShortFileTest, WhatTheFileDoesNotYieldPlaysAsSilence) {
    for (const StreamCase c : {StreamCase{"yields_a_little", 1, 3000, false, 0, 60000},
                               StreamCase{"yields_a_little_looped", 1, 3000, true, 0, 60000}}) {
        SCOPED_TRACE(c.name);
        const std::string file = TestSoundPath(std::string(c.name) + ".ogg");
        ASSERT_TRUE(WriteOggFile(file, c.channels, 44100, MakeTone(c.frames, c.channels, 440.0f)));
        // The file's data, then silence up to the length the item was given.
        std::vector<int16_t> padded = DecodeWholeFile(file);
        padded.resize(static_cast<size_t>(c.claimedFrames) * c.channels, 0);
        const StreamRun run = RunStream(file, c, 2);
        std::remove(file.c_str());
        ASSERT_GT(run.played.size(), padded.size());
        const std::vector<int16_t> expected = ExpectedPlayback(padded, c, run.played.size() / c.channels);
        size_t firstDifference = 0;
        while (firstDifference < expected.size() && run.played[firstDifference] == expected[firstDifference])
            ++firstDifference;
        EXPECT_EQ(firstDifference, expected.size()) << "the playback differs from sample " << firstDifference;
    }
}

INSTANTIATE_TEST_SUITE_P(LengthsAndLoops, OggStreamTest,
                         testing::Values(StreamCase{"short_once", 1, 20000, false, 0},
                                         StreamCase{"short_loop", 1, 20000, true, 0},
                                         StreamCase{"tiny_loop", 1, 6000, true, 0},
                                         StreamCase{"two_halves_loop", 1, 40000, true, 0},
                                         StreamCase{"long_once", 1, 90000, false, 0},
                                         StreamCase{"long_loop_from_frame", 1, 90000, true, 30000},
                                         StreamCase{"stereo_loop_from_frame", 2, 40000, true, 10000},
                                         StreamCase{"stereo_once", 2, 30000, false, 0}),
                         [](const testing::TestParamInfo<StreamCase>& param) { return std::string(param.param.name); });

}  // namespace
