/*
 * Exercises the simulated sound device, whose time moves only when a test calls Advance with a
 * number of frames at 44100 Hz. Tests create buffers from a description, fill them through Lock
 * and Unlock, start them, step the clock and then compare cursors, bytes, 3D settings or a
 * captured WAV file with values worked out by hand. Sizes and cursors are in bytes while the clock
 * counts frames, so a mono 16-bit frame counts for two. Created buffers belong to the test, which
 * holds them in unique pointers.
 */
#include "sound/HostSoundDevice.h"
#include "tests/sound/OggTestFile.h"
#include "tests/sound/WavReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The description keeps a pointer to the format, so the format must outlive its use. The channel
// count comes from there too, and one test passes a stereo format.
SoundBufferDesc MonoDesc(const SoundFormat& format, uint32_t bytes, uint32_t flags) {
    SoundBufferDesc desc{};
    desc.size = SoundBufferDescSize;
    desc.flags = flags;
    desc.bytes = bytes;
    desc.format = &format;
    return desc;
}

class HostSoundDeviceTest : public testing::Test {
protected:
    // The faults are static and outlive the device, so a failure switched on by one test would
    // otherwise carry over to the next.
    void SetUp() override { HostSoundDevice::faults = {}; }

    HostSoundDevice device;
    SoundFormat mono = MakePcmFormat(1, 44100);
};

TEST_F(HostSoundDeviceTest, CursorsFollowTheSteppedClock) {
    // 4410 frames: a tenth of a second.
    std::unique_ptr<SoundBuffer> buffer(device.CreateBuffer(MonoDesc(mono, 8820, SoundCaps::GetCurrentPosition2)));
    ASSERT_TRUE(buffer);
    // Started at 1 so that the zeros below can only have been written by the call.
    uint32_t play = 1, write = 1;
    device.Advance(100);
    ASSERT_TRUE(buffer->GetCurrentPosition(play, write));
    EXPECT_EQ(play, 0u) << "a stopped buffer does not move";
    EXPECT_EQ(write, 0u);

    buffer->Play(true);
    // 441 frames of two bytes put the play cursor at 882; the write cursor runs a fixed lead ahead
    // of it.
    device.Advance(441);
    buffer->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 882u);
    EXPECT_EQ(write, 882u + 2 * HostSoundDevice::WriteLeadFrames);

    device.Advance(4410);  // once round the loop
    buffer->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 882u);

    // Play moves from frame 441 to 4310, 100 short of the end. The write cursor's lead is longer
    // than that, so it has already wrapped and stands at the lead less 100.
    device.Advance(4410 - 441 - 100);  // the write cursor wraps first
    buffer->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 2u * (4410 - 100));
    EXPECT_EQ(write, 2u * (HostSoundDevice::WriteLeadFrames - 100));
}

TEST_F(HostSoundDeviceTest, OneShotStopsAtTheEndAndSlowerRatesMoveLess) {
    const SoundFormat slow = MakePcmFormat(1, 22050);
    std::unique_ptr<SoundBuffer> once(device.CreateBuffer(MonoDesc(mono, 8820, 0)));
    std::unique_ptr<SoundBuffer> half(device.CreateBuffer(MonoDesc(slow, 8820, 0)));
    once->Play(false);
    half->Play(true);
    // The slow buffer has half the clock's rate, so 4000 steps move it 2000 frames, or 4000 bytes.
    // The one-shot has played 4000 of its 4410 frames; the 411 steps below take it one past the
    // end, where it stops and rewinds to 0.
    device.Advance(4000);
    uint32_t play = 0, write = 0;
    half->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 4000u);
    EXPECT_TRUE(static_cast<HostSoundBuffer*>(once.get())->IsPlaying());
    device.Advance(411);
    EXPECT_FALSE(static_cast<HostSoundBuffer*>(once.get())->IsPlaying());
    once->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 0u);
}

TEST_F(HostSoundDeviceTest, LocksWrapInTwoPieces) {
    std::unique_ptr<SoundBuffer> buffer(device.CreateBuffer(MonoDesc(mono, 1000, 0)));
    LockedPieces pieces;
    // From 900 only 100 bytes are left before the end at 1000, so the other 200 of the 300
    // continue from the start of the buffer.
    ASSERT_TRUE(buffer->Lock(900, 300, false, pieces));
    EXPECT_EQ(pieces.firstBytes, 100u);
    EXPECT_EQ(pieces.secondBytes, 200u);
    LockedPieces again;
    EXPECT_FALSE(buffer->Lock(0, 10, false, again)) << "one lock at a time";
    std::memset(pieces.first, 0x11, pieces.firstBytes);
    std::memset(pieces.second, 0x22, pieces.secondBytes);
    ASSERT_TRUE(buffer->Unlock(pieces));

    const std::vector<uint8_t> bytes = static_cast<HostSoundBuffer*>(buffer.get())->Bytes();
    EXPECT_EQ(bytes[899], 0);
    EXPECT_EQ(bytes[900], 0x11);
    EXPECT_EQ(bytes[999], 0x11);
    EXPECT_EQ(bytes[0], 0x22);
    EXPECT_EQ(bytes[199], 0x22);
    EXPECT_EQ(bytes[200], 0);

    // Works again because the first lock was released. With the entire-buffer flag set, the offset
    // 500 and the length 1 are ignored.
    ASSERT_TRUE(buffer->Lock(500, 1, true, pieces));
    EXPECT_EQ(pieces.firstBytes, 1000u) << "the entire buffer, from its start";
    EXPECT_EQ(pieces.second, nullptr);
    buffer->Unlock(pieces);
    // An offset equal to the size is already out of range, and a length may not exceed the buffer.
    EXPECT_FALSE(buffer->Lock(1000, 1, false, pieces));
    EXPECT_FALSE(buffer->Lock(0, 1001, false, pieces));
}

TEST_F(HostSoundDeviceTest, VolumeNeedsItsControlAndStaysInRange) {
    std::unique_ptr<SoundBuffer> plain(device.CreateBuffer(MonoDesc(mono, 1000, 0)));
    std::unique_ptr<SoundBuffer> controlled(device.CreateBuffer(MonoDesc(mono, 1000, SoundCaps::CtrlVolume)));
    EXPECT_FALSE(plain->SetVolume(-100));
    EXPECT_TRUE(controlled->SetVolume(-100));
    // Volume is in hundredths of a decibel, from -10000 for silence to 0 for full. Both values
    // here are one step outside, and a refused call leaves the earlier -100 in place.
    EXPECT_FALSE(controlled->SetVolume(1));
    EXPECT_FALSE(controlled->SetVolume(-10001));
    int volume = 0;
    ASSERT_TRUE(controlled->GetVolume(volume));
    EXPECT_EQ(volume, -100);
}

TEST_F(HostSoundDeviceTest, ThreeDSettingsWaitForTheCommit) {
    const SoundFormat stereo = MakePcmFormat(2, 44100);
    EXPECT_EQ(device.CreateBuffer(MonoDesc(stereo, 1000, SoundCaps::Ctrl3D)), nullptr) << "3D needs mono";
    std::unique_ptr<SoundBuffer> buffer(device.CreateBuffer(MonoDesc(mono, 1000, SoundCaps::Ctrl3D)));
    std::unique_ptr<Sound3DBuffer> buffer3D(buffer->Query3D());
    ASSERT_TRUE(buffer3D);
    auto* host = static_cast<HostSoundBuffer*>(buffer.get());

    // The last argument defers a setting. The position waits while the distance applies at once,
    // and applying the distance does not carry the waiting position along.
    buffer3D->SetPosition(Vec3{1, 2, 3}, true);
    buffer3D->SetMaxDistance(50.0f, false);
    EXPECT_FLOAT_EQ(host->Committed3D().position.x, 0.0f);
    EXPECT_FLOAT_EQ(host->Committed3D().maxDistance, 50.0f);

    SoundBufferDesc primaryDesc{SoundBufferDescSize, SoundCaps::PrimaryBuffer | SoundCaps::Ctrl3D, 0, nullptr,
                                Sound3DAlgorithm::Default};
    std::unique_ptr<SoundBuffer> primary(device.CreateBuffer(primaryDesc));
    std::unique_ptr<SoundListener> listener(primary->QueryListener());
    ASSERT_TRUE(listener);
    listener->SetPosition(Vec3{4, 5, 6}, true);
    EXPECT_FLOAT_EQ(device.CommittedListener().position.x, 0.0f);
    // One commit on the listener applies everything that is waiting, the buffer's position as well
    // as the listener's own.
    listener->CommitDeferredSettings();
    EXPECT_FLOAT_EQ(host->Committed3D().position.z, 3.0f);
    EXPECT_FLOAT_EQ(device.CommittedListener().position.y, 5.0f);

    // The buffer does have 3D control, so the null below comes from the injected fault alone.
    HostSoundDevice::faults.fail3DQueries = true;
    EXPECT_EQ(buffer->Query3D(), nullptr);
}

TEST_F(HostSoundDeviceTest, CaptureHoldsTheMixAtEachBuffersVolume) {
    const std::string path = TestSoundPath("mix.wav");
    ASSERT_TRUE(device.StartCapture(path));
    // 200 bytes are 100 frames. This buffer gets a ramp from 0 to 9900 and plays once; the other
    // holds a constant 1000 and loops.
    std::unique_ptr<SoundBuffer> a(device.CreateBuffer(MonoDesc(mono, 200, SoundCaps::CtrlVolume)));
    std::unique_ptr<SoundBuffer> b(device.CreateBuffer(MonoDesc(mono, 200, SoundCaps::CtrlVolume)));
    LockedPieces pieces;
    a->Lock(0, 200, false, pieces);
    for (int i = 0; i < 100; ++i) static_cast<int16_t*>(pieces.first)[i] = static_cast<int16_t>(100 * i);
    a->Unlock(pieces);
    b->Lock(0, 200, false, pieces);
    for (int i = 0; i < 100; ++i) static_cast<int16_t*>(pieces.first)[i] = 1000;
    b->Unlock(pieces);
    // -6.02 dB is a factor of 10^(-6.02 / 20), or 0.5, which turns 1000 into 500 in the mix.
    b->SetVolume(-602);  // half the amplitude
    a->Play(false);
    b->Play(true);
    device.Advance(150);
    device.StopCapture();

    const WavData wav = ReadWav(path);
    std::remove(path.c_str());
    ASSERT_EQ(wav.channels, 2);
    ASSERT_EQ(wav.rate, 44100);
    // 150 frames in two channels. Frame n is at index 2 * n, with the right channel next to it,
    // and a mono buffer sounds equally in both. Frame 99 is the ramp's last, 9900 + 500; by frame
    // 120 only the loop's 500 is left.
    ASSERT_EQ(wav.samples.size(), 300u);
    EXPECT_EQ(wav.samples[0], 0 + 500);
    EXPECT_EQ(wav.samples[2 * 99], 9900 + 500);
    EXPECT_EQ(wav.samples[2 * 99 + 1], 9900 + 500);
    EXPECT_EQ(wav.samples[2 * 120], 500) << "the one-shot has ended, the loop goes on";
}

}  // namespace
