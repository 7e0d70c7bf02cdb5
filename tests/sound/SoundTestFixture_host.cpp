/*
 * Gives the sound tests four generated Ogg files per suite and a newly initialised sound manager
 * per test. The static paths also record whether the files exist: an empty path means they are not
 * written yet, and the suite teardown empties them again so that the next suite writes its own.
 */
#include "tests/sound/SoundTestFixture.h"

#include "app/DebugPane.h"
#include "core/ScopedLock.h"
#include "sound/HostSoundDevice.h"
#include "sound/SoundGlobals.h"
#include "tests/sound/OggTestFile.h"

#include <cstdio>

std::string SoundManagerFixture::shortMono;
std::string SoundManagerFixture::exactRing;
std::string SoundManagerFixture::overRing;
std::string SoundManagerFixture::music;

void SoundManagerFixture::SetUpTestSuite() {
    if (!shortMono.empty()) return;
    shortMono = TestSoundPath("short_mono.ogg");
    exactRing = TestSoundPath("exact_ring.ogg");
    overRing = TestSoundPath("over_ring.ogg");
    music = TestSoundPath("music.ogg");
    ASSERT_TRUE(WriteOggFile(shortMono, 1, 44100, MakeTone(10000, 1, 300.0f)));
    ASSERT_TRUE(WriteOggFile(exactRing, 1, 44100, MakeTone(50000, 1, 300.0f)));
    ASSERT_TRUE(WriteOggFile(overRing, 1, 44100, MakeTone(50001, 1, 300.0f)));
    ASSERT_TRUE(WriteOggFile(music, 2, 44100, MakeTone(30000, 2, 300.0f)));
}

void SoundManagerFixture::TearDownTestSuite() {
    for (std::string* file : {&shortMono, &exactRing, &overRing, &music}) {
        std::remove(file->c_str());
        file->clear();
    }
}

void SoundManagerFixture::SetUp() {
    DebugPane::Destroy();
    // Faults and the two enable flags outlive a test, so they are put back before Init.
    HostSoundDevice::faults = {};
    SoundManager::Set2DEnabled(true);
    SoundManager::Set3DEnabled(true);
    ASSERT_TRUE(SoundManager::Init(nullptr));
}

void SoundManagerFixture::TearDown() {
    SoundManager::Shutdown();
    HostSoundDevice::faults = {};
    DebugPane::Destroy();
}

SoundItem* SoundManagerFixture::ItemOf(SoundId id) {
    // One lock covers both the search and the table read, so the index still fits the table. A
    // negative index becomes null.
    ScopedLock guard(SoundManager::Instance()->Lock());
    const int index = SoundManager::FindSound(id);
    return index < 0 ? nullptr : SoundItems[index];
}
