#include "core/ScopedLock.h"
#include "sound/EventCamera.h"
#include "sound/EventSounds.h"
#include "sound/OggSound.h"
#include "sound/SoundGlobals.h"
#include "sound/SoundManager.h"
#include "sound/SynthScheduler.h"
#include "tests/sound/OggTestFile.h"
#include "tests/sound/WavReader.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

bool CameraAtOrigin(Vec3& position) {
    position = Vec3{0.0f, 0.0f, 0.0f};
    return true;
}

// The file the test runner's sound card writes (a Unix path, reached through drive Z:); empty when
// the test runs without the runner.
std::string CapturePath() {
    const char* unixPath = std::getenv("KEXO_SOUND_CAPTURE");
    if (!unixPath || !*unixPath) return "";
    std::string path = std::string("Z:") + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool EverythingEnded() {
    ScopedLock manager(SoundManager::Instance()->Lock());
    ScopedLock active(ActiveSynthLock);
    return LiveSoundIds.empty() && ActiveSynthVoices.empty() && PendingSynthCount.load() == 0;
}

// Waits until every sound has played out and been freed, however slow the machine: sounds that never
// end leave the test to its time-out.
bool WaitUntilEverythingEnded() {
    while (!EverythingEnded()) Sleep(50);
    return true;
}

// The stretches of a capture where any channel is loud, in seconds; quiet gaps shorter than 50 ms
// do not split a stretch. (A 3D sound to one side may sound in one channel only.)
std::vector<std::pair<double, double>> LoudStretches(const WavData& wav) {
    constexpr int Threshold = 1000;
    const size_t gap = static_cast<size_t>(wav.rate) / 20;
    std::vector<std::pair<double, double>> stretches;
    size_t begin = 0;
    size_t end = 0;
    bool open = false;
    const size_t frames = wav.samples.size() / wav.channels;
    for (size_t i = 0; i < frames; ++i) {
        const auto frame = wav.samples.begin() + static_cast<std::ptrdiff_t>(i * wav.channels);
        if (std::none_of(frame, frame + wav.channels, [](int s) { return s > Threshold || s < -Threshold; })) continue;
        if (open && i - end > gap) {
            stretches.emplace_back(double(begin) / wav.rate, double(end) / wav.rate);
            open = false;
        }
        if (!open) begin = i;
        open = true;
        end = i;
    }
    if (open) stretches.emplace_back(double(begin) / wav.rate, double(end) / wav.rate);
    return stretches;
}

// A gunshot, a pause, then a one-second tone from an Ogg file: the real device's cursors move (each
// sound plays out and is freed) and the sound card's capture holds both, in that order.
TEST(DirectSoundPlaybackTest, AGunshotAndAnOggFilePlayThroughTheSoundCard) {
    const std::string music = TestSoundPath("win_music.ogg");
    ASSERT_TRUE(WriteOggFile(music, 1, 44100, MakeTone(44100, 1, 440.0f)));
    ASSERT_TRUE(SoundManager::Init(GetDesktopWindow()));
    OggSound song;
    ASSERT_TRUE(song.Load(music));
    SetEventCameraSource(&CameraAtOrigin);

    PlayGunshotSynth(Vec3{2.0f, 0.0f, 0.0f}, false);
    EXPECT_EQ(PendingSynthCount.load(), 1);
    EXPECT_TRUE(WaitUntilEverythingEnded());
    Sleep(300);
    song.Play(false, false, 0);
    ASSERT_NE(song.CurrentId(), 0);
    EXPECT_TRUE(WaitUntilEverythingEnded());
    SoundManager::Shutdown();
    SetEventCameraSource(nullptr);
    std::remove(music.c_str());

    const std::string capture = CapturePath();
    if (capture.empty()) GTEST_SKIP() << "KEXO_SOUND_CAPTURE is not set: run through scripts/wine-run";
    const WavData wav = ReadWav(capture);
    ASSERT_GT(wav.channels, 0) << "no WAV capture at " << capture;
    ASSERT_GT(wav.rate, 0);
    const std::vector<std::pair<double, double>> stretches = LoudStretches(wav);
    ASSERT_GE(stretches.size(), 2u) << "a gunshot and a tone";
    // The tone is last, one second long. Before it the gunshot: short, and (placed to the right of
    // a listener that faces +z) louder on the right.
    const std::pair<double, double> tone = stretches.back();
    EXPECT_NEAR(tone.second - tone.first, 1.0, 0.05);
    const double shotStart = stretches.front().first;
    const double shotEnd = stretches[stretches.size() - 2].second;
    EXPECT_GT(shotEnd - shotStart, 0.02);
    EXPECT_LT(shotEnd - shotStart, 1.0);
    const auto frameAt = [&](double seconds) {
        return wav.samples.begin() + static_cast<std::ptrdiff_t>(seconds * wav.rate) * wav.channels;
    };
    int left = 0;
    int right = 0;
    for (auto it = frameAt(shotStart); it < frameAt(shotEnd); it += wav.channels) {
        left = std::max(left, std::abs(int(it[0])));
        right = std::max(right, std::abs(int(it[wav.channels - 1])));
    }
    EXPECT_GT(right, left);
    EXPECT_GT(right, 4000);
}

// Effects fade out by lowering the volume of the pooled buffer they play in: DirectSound takes a
// volume only on a buffer made with volume control.
TEST(DirectSoundPlaybackTest, EveryPooledBufferTakesTheVolumeOfAFade) {
    ASSERT_TRUE(SoundManager::Init(GetDesktopWindow()));
    for (int slot = 0; slot < SoundPoolSize; ++slot) {
        SoundBuffer* buffer = SoundBufferPool[slot].buffer;
        ASSERT_NE(buffer, nullptr) << slot;
        EXPECT_TRUE(buffer->SetVolume(-1500)) << slot;
        int volume = 0;
        EXPECT_TRUE(buffer->GetVolume(volume)) << slot;
        EXPECT_EQ(volume, -1500) << slot;
    }
    SoundManager::Shutdown();
}

}  // namespace
