/*
 * Plays the game's sound events and examines what they hand to the sound system, without listening
 * to anything. Synthesised events leave voices in the pending list, which the fixture keeps locked
 * so that a test can take the newest one with Queued and read its parameters. Recorded events go
 * through variants loaded from Ogg files that the tests write, damage and remove again. The camera
 * is a callback reading two globals, which SetUp resets so that one test's camera does not leak
 * into the next.
 */
#include "core/DataFault.h"
#include "core/Random.h"
#include "core/ScopedLock.h"
#include "sound/AdditiveVoice.h"
#include "sound/EventCamera.h"
#include "sound/EventSounds.h"
#include "sound/FmVoice.h"
#include "sound/OggSound.h"
#include "sound/OggSound3D.h"
#include "sound/SynthScheduler.h"
#include "tests/sound/OggTestFile.h"
#include "tests/sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

Vec3 g_camera{0.0f, 0.0f, 0.0f};
bool g_cameraApplied = true;

// The position is filled in even when the result is false, so the result alone tells an event that
// there is no camera.
bool TestCamera(Vec3& position) {
    position = g_camera;
    return g_cameraApplied;
}

const Vec3 Up{0.0f, 0.0f, 1.0f};
const Vec3 Down{0.0f, 0.0f, -1.0f};
const Vec3 Along{1.0f, 0.0f, 0.0f};

// The events run with the pending list locked, so the voices they queue stay there to be read.
class EventSoundsTest : public SoundManagerFixture {
protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        g_camera = Vec3{0.0f, 0.0f, 0.0f};
        g_cameraApplied = true;
        SetEventCameraSource(&TestCamera);
        // Taken last, once the manager and camera are ready, and released first in TearDown, so
        // that the fixture's shutdown does not run with the list still locked.
        pending.Enter();
    }
    void TearDown() override {
        pending.Leave();
        SetEventCameraSource(nullptr);
        SoundManagerFixture::TearDown();
    }
    // The voice queued last, or null when the event queued none.
    template <typename Voice>
    Voice* Queued() {
        // A voice counts as new when the list has grown since the last call, which works because
        // nothing is removed while the lock is held. Call this once after each event: after two
        // events it would return just the later voice. Null can also mean that the newest voice is
        // of another type than the one asked for.
        if (PendingSynthVoices.size() == queuedBefore) return nullptr;
        queuedBefore = PendingSynthVoices.size();
        return dynamic_cast<Voice*>(PendingSynthVoices.back().generator);
    }

    // Built without entering the lock; SetUp does that.
    ScopedLock pending{PendingSynthLock, false};
    size_t queuedBefore = 0;
};

TEST_F(EventSoundsTest, SynthesisedEventsPlayOnlyWithin75UnitsOfTheCamera) {
    g_camera = Vec3{10.0f, 0.0f, 0.0f};
    // The camera is at x = 10, so 85 is exactly 75 units away and 85.01 is just beyond. The
    // gunshot below is 80 units off along y.
    PlayExplosionSynth(Vec3{85.0f, 0.0f, 0.0f});
    EXPECT_NE(Queued<FmNoiseVoice>(), nullptr) << "exactly 75 is heard";
    PlayExplosionSynth(Vec3{85.01f, 0.0f, 0.0f});
    EXPECT_EQ(Queued<FmNoiseVoice>(), nullptr);
    PlayGunshotSynth(Vec3{10.0f, 80.0f, 0.0f}, false);
    EXPECT_EQ(Queued<FmVoice>(), nullptr);

    g_cameraApplied = false;
    // Fired at the camera's own position, where distance cannot be what silences it.
    PlayGunshotSynth(g_camera, false);
    EXPECT_EQ(Queued<FmVoice>(), nullptr) << "no camera, no sound";
}

TEST_F(EventSoundsTest, TreeHitsSoundLowerAndLouderWhenSquare) {
    struct Case {
        Vec3 direction;
        float carrier;
        float amplitude;
    };
    // Along runs at right angles to the surface normal, a grazing hit; Down runs straight against
    // it, a square one. Turning from the first to the second lowers the carrier by 15 and raises
    // the amplitude by 1.
    for (const Case& c : {Case{Along, 70.0f, 2.0f}, Case{Down, 55.0f, 3.0f}}) {
        PlayTreeHitSynth(Vec3{1.0f, 1.0f, 0.0f}, Up, c.direction);
        FmVoice* voice = Queued<FmVoice>();
        ASSERT_NE(voice, nullptr);
        EXPECT_FLOAT_EQ(voice->State().carrier, c.carrier);
        EXPECT_FLOAT_EQ(voice->State().amplitude.value, c.amplitude);
    }
}

TEST_F(EventSoundsTest, GroundAndBodyHitsDependOnTheAngle) {
    PlayGroundHitSynth(Vec3{}, Up, Down);
    FmVoice* ground = Queued<FmVoice>();
    ASSERT_NE(ground, nullptr);
    EXPECT_FLOAT_EQ(ground->State().carrier, 45.0f);
    EXPECT_FLOAT_EQ(ground->State().modulator, 280.0f);
    EXPECT_FLOAT_EQ(ground->State().amplitude.value, 3.0f);

    PlayBodyHitSynth(Vec3{}, Up, Along);
    AdditiveVoice* body = Queued<AdditiveVoice>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->Partials().size(), 3u);
    EXPECT_FLOAT_EQ(body->Partials()[0].frequency, 1020.0f);
    EXPECT_FLOAT_EQ(body->Partials()[1].decay, 28.0f);
    EXPECT_FLOAT_EQ(body->Partials()[2].amplitude, 0.25f);
}

TEST_F(EventSoundsTest, ALoweredGunshotIs50HzLower) {
    // The same seed before each shot gives both the same random draws, so the flag is the one
    // thing that differs between them. The first voice can still be read after the second is
    // queued, since the locked list keeps it alive.
    SeedGameRandom(1234);
    PlayGunshotSynth(Vec3{}, false);
    FmVoice* normal = Queued<FmVoice>();
    SeedGameRandom(1234);
    PlayGunshotSynth(Vec3{}, true);
    FmVoice* lowered = Queued<FmVoice>();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(lowered, nullptr);
    EXPECT_FLOAT_EQ(lowered->State().carrier, normal->State().carrier - 50.0f);
    EXPECT_FLOAT_EQ(lowered->State().modulator, normal->State().modulator - 50.0f);
    EXPECT_FLOAT_EQ(lowered->State().index.value, normal->State().index.value);
}

TEST_F(EventSoundsTest, VariantsNeverRepeatAndASingleOneAlwaysPlays) {
    OggSound3D three[3];
    // Passed by reference: it holds the index of the last pick, with -1 for none yet, and
    // PickSoundVariant updates it on each call.
    int previous = -1;
    std::set<OggSound3D*> seen;
    OggSound3D* last = nullptr;
    for (int i = 0; i < 200; ++i) {
        OggSound3D* pick = PickSoundVariant(three, 3, previous);
        // In the first round last is null, so this also proves that a variant was returned at all.
        ASSERT_NE(pick, last);
        EXPECT_EQ(pick - three, previous);
        seen.insert(pick);
        last = pick;
    }
    EXPECT_EQ(seen.size(), 3u);
    OggSound3D one[1];
    int single = -1;
    // With one variant, avoiding a repeat would leave nothing to play, so the same one comes back
    // twice running.
    EXPECT_EQ(PickSoundVariant(one, 1, single), &one[0]);
    EXPECT_EQ(PickSoundVariant(one, 1, single), &one[0]);
    EXPECT_EQ(PickSoundVariant(nullptr, 3, single), nullptr);
}

TEST_F(EventSoundsTest, AVariantThatFailedToLoadStaysSilent) {
    const std::string base = TestSoundPath("variant");
    ASSERT_TRUE(WriteOggFile(base + "0.ogg", 1, 44100, MakeTone(2000, 1, 500.0f)));
    ASSERT_TRUE(WriteOggFile(base + "1.ogg", 1, 44100, MakeTone(2000, 1, 500.0f)));
    // Removes any file left by an earlier run, so that the third variant is sure to be missing.
    std::remove((base + "2.ogg").c_str());
    // The index and ".ogg" are appended to the base name. The array has an entry for every variant
    // asked for, loaded or not, and the caller frees it with delete[].
    OggSound3D* sounds = LoadSoundVariants(base, 3);
    EXPECT_TRUE(sounds[0].IsLoaded());
    EXPECT_TRUE(sounds[1].IsLoaded());
    EXPECT_FALSE(sounds[2].IsLoaded());
    EXPECT_EQ(sounds[2].Play(Vec3{}, Vec3{}, false), nullptr);
    EXPECT_NE(sounds[0].Play(Vec3{}, Vec3{}, false), nullptr);
    delete[] sounds;
    std::remove((base + "0.ogg").c_str());
    std::remove((base + "1.ogg").c_str());

    // Without the data folder every recorded event is silent and harmless.
    LoadEventSounds();
    PlayAllyEngageSound(Vec3{});
    PlayAllyDeathSound(Vec3{});
    PlayPlayerDeathSound(Vec3{});
    PlayEnemyDeathSound(Vec3{});
    FreeEventSounds();
    // The events may also be called after their sounds have been freed.
    PlayAllyDeathSound(Vec3{});
}

// A sound file that is empty, cut inside its headers or not Ogg at all cannot play, and an effect that
// is not mono at 44100 Hz cannot play in the pooled buffers: an event's variants and the music that
// load it tell the error log once, with the file, and stay silent.
TEST_F(EventSoundsTest, ASoundFileThatCannotPlayIsToldOnceAndStaysSilent) {
    const std::string whole = TestSoundPath("whole.ogg");
    // Long enough for the cut in half to fall among its sound pages, past its headers.
    ASSERT_TRUE(WriteOggFile(whole, 1, 44100, MakeTone(200000, 1, 500.0f)));
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const std::string noOgg = ": the file is missing, empty, cut short or not Ogg Vorbis; the sound stays silent\n";
    // An Ogg page starts with a fixed header of 27 bytes, so 20 bytes do not even complete that. A
    // cut at 100 leaves the first page whole, 58 bytes for a Vorbis stream, and ends among the
    // headers that follow it.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut inside its headers", bytes.substr(0, 100)},
        {"cut inside its first page", bytes.substr(0, 20)},
        {"not Ogg", "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        const std::string base = TestSoundPath("broken" + std::to_string(i) + "_");
        const std::string file = base + "0.ogg";
        std::ofstream(file, std::ios::binary) << cases[i].second;
        // Two rounds, each loading the file once as an effect and once as music, make four
        // failures that must add up to a single report.
        for (int load = 0; load < 2; ++load) {
            OggSound3D* sounds = LoadSoundVariants(base, 1);
            EXPECT_FALSE(sounds[0].IsLoaded());
            EXPECT_EQ(sounds[0].Play(Vec3{}, Vec3{}, false), nullptr);
            delete[] sounds;
            OggSound music;
            EXPECT_FALSE(music.Load(file));
            music.Play(true, false, 0);
            EXPECT_EQ(music.CurrentId(), 0);
        }
        const std::vector<std::string> reported = ReportedDataFaults();
        // The match is on the whole message, and every case has its own file name, so reports from
        // other cases are not counted.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), file + noOgg), 1);
        std::remove(file.c_str());
    }

    // Cut after its headers, a file plays the pages it holds.
    const std::string half = TestSoundPath("half0.ogg");
    // Named half0.ogg so that the base "half" finds it as variant 0.
    std::ofstream(half, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    OggSound3D* halfSounds = LoadSoundVariants(TestSoundPath("half"), 1);
    EXPECT_TRUE(halfSounds[0].IsLoaded());
    delete[] halfSounds;
    std::remove(half.c_str());

    const std::string base = TestSoundPath("stereo");
    // A sound Ogg file with two channels: it decodes, but is refused for its format and reported
    // with a different message.
    ASSERT_TRUE(WriteOggFile(base + "0.ogg", 2, 44100, MakeTone(2000, 2, 500.0f)));
    OggSound3D* sounds = LoadSoundVariants(base, 1);
    EXPECT_FALSE(sounds[0].IsLoaded());
    delete[] sounds;
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(std::count(reported.begin(), reported.end(),
                         base + "0.ogg: the effect is not mono at 44100 Hz; the sound stays silent\n"),
              1);
    std::remove((base + "0.ogg").c_str());
    std::remove(whole.c_str());
}

}  // namespace
