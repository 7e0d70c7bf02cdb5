/*
 * Checks how the sound manager hands out ids and pool buffers, refuses sounds, places them in 3D
 * and shuts down. A typical test loads a file into an OggSound or OggSound3D, plays it and follows
 * the id through ItemOf to the live item and the host buffer under it. The id counter, the live
 * items and the pool are globals that the sounds share, and a sound thread runs beside the tests,
 * so some of them hold the manager lock while they look. Failures are provoked through the
 * device's static fault switches. The last two tests do without the fixture because Init itself
 * has to fail in them.
 */
#include "app/DebugPane.h"
#include "core/ScopedLock.h"
#include "sound/HostSoundDevice.h"
#include "sound/OggControllers.h"
#include "sound/OggSound.h"
#include "sound/OggSound3D.h"
#include "sound/SoundGlobals.h"
#include "tests/sound/OggTestFile.h"
#include "tests/sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const Vec3 Origin{0.0f, 0.0f, 0.0f};

using SoundManagerTest = SoundManagerFixture;

// With 60 buffers and a counter at 1, for example, the instances take ids 1 to 60, the refused
// play leaves the counter at 61, the song takes 61, and the effect played after the free takes 62.
// An id is not used again once its sound has lived, although its buffer is.
TEST_F(SoundManagerTest, IdsCountUpAcrossKindsAndAFailedCreationGivesItsIdBack) {
    OggSound3D effect;
    ASSERT_TRUE(effect.Load(shortMono));
    OggSound song;
    ASSERT_TRUE(song.Load(music));

    // Ids are compared with the counter's value at this point, so the test holds wherever the
    // counter starts.
    const int first = NextSoundId;
    std::vector<OggEffectController*> instances;
    for (int i = 0; i < SoundPoolSize; ++i) {
        OggEffectController* instance = effect.Play(Origin, Origin, true);
        ASSERT_NE(instance, nullptr) << "pool buffer " << i;
        EXPECT_EQ(instance->id, first + i);
        instances.push_back(instance);
    }
    EXPECT_EQ(SoundManager::AcquirePoolSlot(), -1);
    EXPECT_EQ(effect.Play(Origin, Origin, true), nullptr) << "a 61st 3D sound finds no buffer";
    // A refused play must leave no gap, neither in the counter nor as an entry in the live list.
    EXPECT_EQ(NextSoundId, first + SoundPoolSize);
    EXPECT_EQ(LiveSoundIds.size(), static_cast<size_t>(SoundPoolSize));

    song.Play(true, false, 0);
    EXPECT_EQ(song.CurrentId(), first + SoundPoolSize) << "2D sounds share the id counter";

    const SoundItem* freed = ItemOf(instances[7]->id);
    ASSERT_NE(freed, nullptr);
    // The slot is copied now because the item is gone after FreeSound.
    const int slot = freed->poolSlot;
    SoundManager::FreeSound(instances[7]->id);
    EXPECT_EQ(ItemOf(first + 7), nullptr);
    OggEffectController* again = effect.Play(Origin, Origin, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->id, first + SoundPoolSize + 1);
    EXPECT_EQ(ItemOf(again->id)->poolSlot, slot) << "the freed buffer is lent again";
}

TEST_F(SoundManagerTest, FreeingAnUnknownIdChangesNothing) {
    OggSound3D effect;
    ASSERT_TRUE(effect.Load(shortMono));
    OggEffectController* instance = effect.Play(Origin, Origin, true);
    ASSERT_NE(instance, nullptr);
    // A copy of the list, to compare with after the calls. The two ids tried are one that has not
    // been handed out yet and 0, which the players return for no sound.
    const std::vector<int> live = LiveSoundIds;
    const int next = NextSoundId;
    SoundManager::FreeSound(next + 100);
    SoundManager::FreeSound(0);
    EXPECT_EQ(LiveSoundIds, live);
    EXPECT_EQ(NextSoundId, next);
    EXPECT_NE(ItemOf(instance->id), nullptr);
}

TEST_F(SoundManagerTest, WithTheConsoleSwitchSoundOffNothingIsCreated) {
    OggSound3D effect;
    OggSound song;
    ASSERT_TRUE(effect.Load(shortMono));
    ASSERT_TRUE(song.Load(music));
    // The fixture starts without a console, so the pane has to be created before its switch can be
    // set.
    DebugPane::Create();
    DebugPane::Instance()->SetState(DebugPaneState::Sound, false);
    const int next = NextSoundId;
    EXPECT_EQ(effect.Play(Origin, Origin, false), nullptr);
    song.Play(false, false, 0);
    EXPECT_EQ(song.CurrentId(), 0);
    {
        // The generated buffer is asked for directly, below the players, so the test takes the
        // lock itself. The inner scope releases it before the last checks.
        ScopedLock guard(SoundManager::Instance()->Lock());
        EXPECT_EQ(SoundManager::ConstructGeneratedBuffer(), nullptr);
    }
    EXPECT_EQ(NextSoundId, next);
    EXPECT_TRUE(LiveSoundIds.empty());
}

// One file and whether each kind of sound should accept it. A positive claimedFrames is patched
// into the last page after encoding, so a short file can claim gigabytes without growing.
struct LoadCase {
    const char* name;
    int channels;
    int rate;
    int64_t claimedFrames;  // 0: as encoded
    bool loads3D;
    bool loads2D;
};

// 3D sounds take only mono at 44100, while 2D sounds also take stereo and 22050. Both need a byte
// length that fits a signed 32-bit int: 2^30 - 1 mono frames make 2^31 - 2 bytes and pass, one
// frame more makes 2^31 and fails. At 2^62 frames the product is 2^63 bytes for mono and 2^64 for
// stereo, which would wrap to 0 and look short, so the limit has to be checked without multiplying
// first.
TEST_F(SoundManagerTest, SoundsThatTheirBuffersCannotPlayAreRefused) {
    const LoadCase cases[] = {
        {"mono_44100", 1, 44100, 0, true, true},
        {"stereo_44100", 2, 44100, 0, false, true},
        {"mono_22050", 1, 22050, 0, false, true},
        {"mono_claiming_just_under_2G_bytes", 1, 44100, (int64_t{1} << 30) - 1, true, true},
        {"mono_claiming_2G_bytes", 1, 44100, int64_t{1} << 30, false, false},
        // Lengths whose bytes a 64-bit sum cannot count either.
        {"mono_claiming_2^62_frames", 1, 44100, int64_t{1} << 62, false, false},
        {"stereo_claiming_2^62_frames", 2, 44100, int64_t{1} << 62, false, false},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = TestSoundPath(std::string(c.name) + ".ogg");
        // Long enough for several pages, so that the first still gives the start of the stream.
        ASSERT_TRUE(WriteOggFile(file, c.channels, c.rate, MakeTone(300000, c.channels, 300.0f)));
        if (c.claimedFrames > 0) {
            ASSERT_TRUE(SetLastGranule(file, c.claimedFrames));
        }
        OggSound3D effect;
        OggSound song;
        EXPECT_EQ(effect.Load(file), c.loads3D);
        EXPECT_EQ(effect.IsLoaded(), c.loads3D);
        EXPECT_EQ(song.Load(file), c.loads2D);
        std::remove(file.c_str());
    }
}

TEST_F(SoundManagerTest, StreamingStartsOneFrameBeyondTheRing) {
    OggSound exact;
    OggSound over;
    ASSERT_TRUE(exact.Load(exactRing));
    ASSERT_TRUE(over.Load(overRing));
    // Length counts bytes, two for each mono frame. A sound that fills the ring exactly still fits
    // in it whole, so only the longer one streams.
    EXPECT_EQ(exact.Length(), 100000);
    EXPECT_EQ(over.Length(), 100002);
    exact.Play(false, false, 0);
    over.Play(false, false, 0);
    // Keeps the sound thread from ending either item between the lookup and the read of its flag.
    ScopedLock guard(SoundManager::Instance()->Lock());
    ASSERT_NE(ItemOf(exact.CurrentId()), nullptr);
    ASSERT_NE(ItemOf(over.CurrentId()), nullptr);
    EXPECT_FALSE(ItemOf(exact.CurrentId())->streaming);
    EXPECT_TRUE(ItemOf(over.CurrentId())->streaming);
}

TEST_F(SoundManagerTest, Play3DPlacesTheSoundWithItsOwnDistancesOnCommit) {
    OggSound3D effect;
    ASSERT_TRUE(effect.Load(shortMono));
    OggEffectController* instance = effect.Play(Vec3{10, 20, 30}, Vec3{1, 0, 0}, true);
    ASSERT_NE(instance, nullptr);
    // The item gives the pool slot, and the slot gives the host buffer, which keeps pending and
    // committed 3D settings apart.
    auto* buffer = static_cast<HostSoundBuffer*>(SoundBufferPool[ItemOf(instance->id)->poolSlot].buffer);
    EXPECT_FLOAT_EQ(buffer->Pending3D().minDistance, 5.0f);
    EXPECT_FLOAT_EQ(buffer->Pending3D().maxDistance, 50.0f);
    EXPECT_FLOAT_EQ(buffer->Committed3D().position.y, 0.0f) << "deferred until the commit";

    // Moved again before any commit: the buffer must end up at z = 9, not at the 30 given to Play,
    // and keep the distances that Play set.
    effect.SetInstancePosition(instance, Vec3{7, 8, 9});
    SoundManager::UpdateListener(Vec3{1, 2, 3}, Vec3{0, 1, 0});
    // The listener is deferred in the same way, so it is still at the origin here. One
    // CommitListener applies both the listener and the buffers.
    EXPECT_FLOAT_EQ(HostSoundDevice::Instance()->CommittedListener().position.x, 0.0f);
    SoundManager::CommitListener();
    EXPECT_FLOAT_EQ(buffer->Committed3D().position.z, 9.0f);
    EXPECT_FLOAT_EQ(buffer->Committed3D().maxDistance, 50.0f);
    const SoundListenerParams listener = HostSoundDevice::Instance()->CommittedListener();
    EXPECT_FLOAT_EQ(listener.position.z, 3.0f);
    EXPECT_FLOAT_EQ(listener.top.z, 1.0f);
    EXPECT_FLOAT_EQ(listener.rolloffFactor, 0.03f);
}

TEST_F(SoundManagerTest, AFailed3DQueryLeavesAnUnplacedSoundThatStillFrees) {
    OggSound3D effect;
    ASSERT_TRUE(effect.Load(shortMono));
    // Set after the load, so that only the play meets the fault. The sound is still created, but
    // without a 3D interface, and the position and commit calls below have to cope with that.
    HostSoundDevice::faults.fail3DQueries = true;
    OggEffectController* instance = effect.Play(Origin, Origin, true);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(ItemOf(instance->id)->buffer3D, nullptr);
    effect.SetInstancePosition(instance, Vec3{1, 1, 1});
    SoundManager::CommitListener();
    const SoundId id = instance->id;
    SoundManager::FreeSound(id);
    EXPECT_EQ(ItemOf(id), nullptr);
    EXPECT_EQ(SoundManager::AcquirePoolSlot(), 0) << "the buffer went back to the pool";
}

// With 2D sound off the player fails: the instance's decoder and file are closed and nothing is
// left current (the leak checker sees anything that stays open).
TEST_F(SoundManagerTest, AFailedMusicPlayKeepsNothingOpen) {
    OggSound song;
    ASSERT_TRUE(song.Load(music));
    // Switched off after the load, so that it is the play that fails. The song still counts as
    // started, and Stop has to accept that there is no current instance.
    SoundManager::Set2DEnabled(false);
    song.Play(true, false, 0);
    EXPECT_EQ(song.CurrentId(), 0);
    EXPECT_TRUE(song.WasStarted());
    song.Stop();
    EXPECT_TRUE(LiveSoundIds.empty());
}

TEST_F(SoundManagerTest, PlayingMusicAgainFadesTheOldInstanceAndStartsAtTheGivenVolume) {
    OggSound song;
    ASSERT_TRUE(song.Load(music));
    // Held so that the sound thread cannot end the old instance's fade while the test looks.
    ScopedLock guard(SoundManager::Instance()->Lock());
    song.Play(true, false, -200);
    const SoundId first = song.CurrentId();
    // The second play replaces the current id but does not cut the first sound off: both items are
    // live until the old one has faded.
    song.Play(true, false, -500);
    const SoundId second = song.CurrentId();
    ASSERT_NE(first, 0);
    ASSERT_EQ(second, first + 1);
    auto* old = static_cast<OggMusicController*>(ItemOf(first)->controller);
    auto* fresh = static_cast<OggMusicController*>(ItemOf(second)->controller);
    EXPECT_TRUE(old->fading);
    EXPECT_FLOAT_EQ(old->fadeLength, 2.0f);
    EXPECT_FALSE(fresh->fading);
    // Volumes are in hundredths of a decibel, so this is -5 dB, and the -200 of the first play
    // must not carry over.
    EXPECT_EQ(static_cast<HostSoundBuffer*>(ItemOf(second)->buffer)->Volume(), -500);
}

TEST_F(SoundManagerTest, ShutdownFreesEverythingAndLeavesNoDevice) {
    OggSound3D effect;
    OggSound song;
    ASSERT_TRUE(effect.Load(shortMono));
    ASSERT_TRUE(song.Load(music));
    effect.Play(Origin, Origin, true);
    song.Play(true, false, 0);
    SoundManager::Shutdown();
    EXPECT_FALSE(SoundManager::HasDevice());
    EXPECT_EQ(HostSoundDevice::Instance(), nullptr);
    EXPECT_TRUE(LiveSoundIds.empty());
    EXPECT_TRUE(SoundItems.empty());
    // Shows that the manager can be started again after a shutdown, and leaves one running as the
    // fixture set it up.
    ASSERT_TRUE(SoundManager::Init(nullptr));
}

TEST(SoundWithoutDeviceTest, EveryPlayerFailsAndEveryOperationReturns) {
    HostSoundDevice::faults = {};
    HostSoundDevice::faults.failCreate = true;
    EXPECT_FALSE(SoundManager::Init(nullptr));
    // The fault is cleared once Init has failed, so that whatever fails below does so for want of
    // a device.
    HostSoundDevice::faults = {};
    EXPECT_FALSE(SoundManager::HasDevice());
    const std::string file = TestSoundPath("no_device.ogg");
    ASSERT_TRUE(WriteOggFile(file, 1, 44100, MakeTone(1000, 1, 300.0f)));
    OggSound song;
    OggSound3D effect;
    // The file itself is valid, so the refusal comes from the missing device.
    EXPECT_FALSE(song.Load(file));
    EXPECT_FALSE(effect.Load(file));
    song.Play(false, false, 0);
    EXPECT_EQ(effect.Play(Origin, Origin, false), nullptr);
    EXPECT_EQ(SoundManager::Play2D(nullptr, song, false, 0, 0), 0);
    EXPECT_EQ(SoundManager::Play3D(nullptr, effect, Origin, Origin, false), 0);
    EXPECT_EQ(SoundManager::PlayGenerated3D(nullptr, Origin), 0);
    EXPECT_EQ(SoundManager::FindSound(1), 0);
    // These calls return nothing to check; the test is that each comes back without a device or a
    // manager to work on.
    SoundManager::FreeSound(1);
    SoundManager::StopSound(1);
    SoundManager::SetVolume(1, 0);
    SoundManager::UpdateListener(Origin, Origin);
    SoundManager::CommitListener();
    SoundManager::Shutdown();
    std::remove(file.c_str());
}

TEST(SoundWithoutDeviceTest, APoolThatCannotBeMadeFailsInitAndLeavesNoDevice) {
    HostSoundDevice::faults = {};
    // Here the device itself can be made and only its buffers fail, so Init has to take down again
    // what it has already built.
    HostSoundDevice::faults.failBufferCreation = true;
    EXPECT_FALSE(SoundManager::Init(nullptr));
    HostSoundDevice::faults = {};
    EXPECT_FALSE(SoundManager::HasDevice());
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(HostSoundDevice::Instance(), nullptr);
}

}  // namespace
