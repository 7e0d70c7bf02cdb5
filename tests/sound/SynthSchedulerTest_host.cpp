/*
 * Drives the synth scheduler by hand on the host sound device and checks its queues, buffers and
 * voice lifetimes. A request enters through PlaySynth and waits in PendingSynthVoices,
 * RunSynthStarterPass moves it on to ActiveSynthVoices, and UpdateSynthVoices refills the active
 * voices or removes them. Some tests skip the queue with StartSynthVoice. Advance moves the
 * device's play cursor by a given number of samples, so the write positions have exact expected
 * values.
 */
#include "app/DebugPane.h"
#include "core/ScopedLock.h"
#include "sound/AdditiveVoice.h"
#include "sound/FmVoice.h"
#include "sound/HostSoundDevice.h"
#include "sound/SynthScheduler.h"
#include "tests/sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const Vec3 Origin{0.0f, 0.0f, 0.0f};

// A gunshot-like voice that rings for ever (its amplitude ends above 0).
FmVoice* RingingVoice() {
    FmVoice* voice = new FmVoice(300.0f, 200.0f);
    voice->SetAmplitudeEnvelope(0.5f, 0.05f, 0.5f, 0.3f, 0.5f);
    return voice;
}

// A voice that is done after a tenth of a second.
AdditiveVoice* ShortVoice() {
    AdditiveVoice* voice = new AdditiveVoice();
    voice->AddPartial(500.0f, 2000.0f, 0.5f);
    return voice;
}

// Compares addresses without touching the voice, so a test may ask about one the scheduler has
// already deleted.
bool IsActive(const SynthVoice* generator) {
    return std::any_of(ActiveSynthVoices.begin(), ActiveSynthVoices.end(),
                       [&](const ActiveSynthVoice& v) { return v.generator == generator; });
}

// The tests hold the lock of the thread they stand in for, so the real threads wait.
using SynthSchedulerTest = SoundManagerFixture;

TEST_F(SynthSchedulerTest, ABurstOfTwentyLeavesTheSixteenNewestPending) {
    ScopedLock pending(PendingSynthLock);
    std::vector<SynthVoice*> requests;
    for (int i = 0; i < 20; ++i) {
        requests.push_back(RingingVoice());
        SoundManager::PlaySynth(requests.back(), Origin);
    }
    // The pass starts requests[0] and trims the 19 left to 16: requests 1 to 3 go, and requests[4]
    // becomes the front.
    RunSynthStarterPass();
    ASSERT_EQ(PendingSynthVoices.size(), 16u);
    EXPECT_EQ(PendingSynthVoices.front().generator, requests[4]) << "the 3 oldest waiting were dropped";
    EXPECT_EQ(PendingSynthVoices.back().generator, requests[19]);
    ScopedLock active(ActiveSynthLock);
    EXPECT_TRUE(IsActive(requests[0]));
}

TEST_F(SynthSchedulerTest, ANinthVoicePushesOutTheOldestAtTheNextUpdate) {
    ScopedLock manager(SoundManager::Instance()->Lock());
    std::vector<SynthVoice*> voices;
    // Starting a voice does not enforce the limit of eight, so nine voices and their nine buffers
    // exist until the update. The other 60 buffers do not belong to voices.
    for (int i = 0; i < 9; ++i) {
        voices.push_back(RingingVoice());
        SoundManager::StartSynthVoice(voices.back(), Origin);
    }
    EXPECT_EQ(ActiveSynthVoices.size(), 9u);
    EXPECT_EQ(HostSoundDevice::Instance()->Buffers().size(), 60u + 9u);
    SoundManager::UpdateSynthVoices();
    EXPECT_EQ(ActiveSynthVoices.size(), 8u);
    EXPECT_FALSE(IsActive(voices[0]));
    EXPECT_TRUE(IsActive(voices[1]));
    EXPECT_EQ(HostSoundDevice::Instance()->Buffers().size(), 60u + 8u) << "its buffer was released";
}

TEST_F(SynthSchedulerTest, AVoiceDoneBeforeItsFirstUpdateGoesAtThatUpdate) {
    ScopedLock manager(SoundManager::Instance()->Lock());
    // Without partials the voice is done from the start. Starting it lists it all the same, and
    // the update takes it out.
    AdditiveVoice* silent = new AdditiveVoice();
    SoundManager::StartSynthVoice(silent, Origin);
    ASSERT_TRUE(IsActive(silent));
    SoundManager::UpdateSynthVoices();
    EXPECT_FALSE(IsActive(silent));
}

TEST_F(SynthSchedulerTest, RefillsFollowThePlayCursorAndATailOfSilenceEndsTheVoice) {
    ScopedLock manager(SoundManager::Instance()->Lock());
    SynthVoice* voice = ShortVoice();
    SoundManager::StartSynthVoice(voice, Vec3{1, 2, 3});
    ASSERT_EQ(ActiveSynthVoices.size(), 1u);
    // This reference points into the container, so its last use is before the loop that removes
    // the voice.
    ActiveSynthVoice& active = ActiveSynthVoices.front();
    EXPECT_EQ(active.writePosition, SynthPrefillBytes);
    auto* buffer = static_cast<HostSoundBuffer*>(active.buffer);
    EXPECT_TRUE(buffer->IsLooping());
    EXPECT_FLOAT_EQ(buffer->Committed3D().position.z, 3.0f) << "placed at once, not deferred";
    EXPECT_FLOAT_EQ(buffer->Committed3D().maxDistance, 750.0f);

    // The first refill writes the rest of the buffer, round to the play cursor at 0.
    SoundManager::UpdateSynthVoices();
    EXPECT_EQ(active.writePosition, 0);
    // Less than an eighth of the buffer free: nothing is written.
    HostSoundDevice::Instance()->Advance(800);
    SoundManager::UpdateSynthVoices();
    EXPECT_EQ(active.writePosition, 0);
    // The buffer holds 7168 samples of two bytes, 14336 bytes, and an eighth of that is 1792. The
    // 800 samples played so far free 1600 bytes, too few. These 200 make it 2000, and the refill
    // writes just those from position 0.
    HostSoundDevice::Instance()->Advance(200);
    SoundManager::UpdateSynthVoices();
    EXPECT_EQ(active.writePosition, 2000);

    // The reference: the same voice rendered in one go.
    AdditiveVoice reference;
    // Has to match the partial in ShortVoice, or the comparison below means nothing.
    reference.AddPartial(500.0f, 2000.0f, 0.5f);
    std::vector<int16_t> expected(7168 + 1000);
    reference.Render(expected.data(), static_cast<int>(expected.size()));
    const std::vector<uint8_t> bytes = buffer->Bytes();
    // The second refill has replaced samples 0 to 999 with the voice's samples 7168 to 8167, while
    // 1000 to 7167 still hold the first round. The indexes include both sides of that join and
    // both ends of the buffer.
    for (int sample : {0, 999, 1000, 2687, 2688, 7167}) {
        int16_t got = 0;
        std::memcpy(&got, &bytes[2 * sample], 2);
        EXPECT_EQ(got, expected[sample < 1000 ? 7168 + sample : sample]) << sample;
    }

    // The voice ends within a few passes, then one whole buffer of silence plays before it goes.
    int passes = 0;
    // A pass plays 882 samples, 20 ms at 44100 Hz or 1764 bytes, so 14336 bytes of silence need at
    // least nine passes. The bound of 200 ends the loop if the voice stays.
    while (IsActive(voice) && passes < 200) {
        HostSoundDevice::Instance()->Advance(882);
        SoundManager::UpdateSynthVoices();
        ++passes;
    }
    EXPECT_FALSE(IsActive(voice));
    EXPECT_GE(passes * 882 * 2, SynthBufferBytes);
}

TEST_F(SynthSchedulerTest, WithSynthOffRequestsAreDroppedAndVoicesAreNotRefilled) {
    ScopedLock manager(SoundManager::Instance()->Lock());
    SoundManager::StartSynthVoice(RingingVoice(), Origin);
    DebugPane::Create();
    DebugPane::Instance()->SetState(DebugPaneState::Synth, false);
    // Read before the request's voice is built, so an unchanged count shows that the new voice is
    // gone again.
    const int live = LiveSynthVoiceCount;
    SoundManager::PlaySynth(RingingVoice(), Origin);
    EXPECT_EQ(LiveSynthVoiceCount, live) << "deleted at once";
    EXPECT_TRUE(PendingSynthVoices.empty());

    // 4000 samples played are 8000 bytes. With synth off the write position stays at the prefill,
    // and one update after the switch brings it up to the play cursor at 8000.
    HostSoundDevice::Instance()->Advance(4000);
    SoundManager::UpdateSynthVoices();
    EXPECT_EQ(ActiveSynthVoices.front().writePosition, SynthPrefillBytes);
    DebugPane::Instance()->SetState(DebugPaneState::Synth, true);
    SoundManager::UpdateSynthVoices();
    EXPECT_EQ(ActiveSynthVoices.front().writePosition, 8000);
}

TEST_F(SynthSchedulerTest, ThreeDSoundOffDropsRequests) {
    // The fixture's SetUp switches 3D sound on again for the next test.
    SoundManager::Set3DEnabled(false);
    const int live = LiveSynthVoiceCount;
    SoundManager::PlaySynth(RingingVoice(), Origin);
    EXPECT_EQ(LiveSynthVoiceCount, live);
}

}  // namespace
