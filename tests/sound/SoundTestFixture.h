#pragma once

#include "sound/SoundManager.h"
#include "tests/app/HostUserFolder.h"

#include <gtest/gtest.h>

#include <string>

struct SoundItem;

// A sound manager over the host device for each test, with the console absent and every fault
// switch off, and a user folder of its own; the Ogg files are written once per program.
class SoundManagerFixture : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The live item with this id, or null; read under the manager lock.
    static SoundItem* ItemOf(SoundId id);

    HostUserFolder user;  // a test that opens the console keeps its history there, not in ./userdata

    static std::string shortMono;  // 10000 frames, mono
    static std::string exactRing;  // 50000 frames, mono: exactly 100000 bytes
    static std::string overRing;   // 50001 frames, mono
    static std::string music;      // 30000 frames, stereo
};
