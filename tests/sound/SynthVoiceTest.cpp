/*
 * Checks the synth voices without a sound device: envelope tables, FM voices with their noise, and
 * additive voices. An FM voice ends when its amplitude envelope runs out at zero, an additive
 * voice when its last partial is gone. Render takes a count of samples and returns the bytes
 * written, 0 once the voice is done. The random sources start from fixed seeds, so noise can be
 * compared sample by sample.
 */
#include "core/Random.h"
#include "sound/AdditiveVoice.h"
#include "sound/FmVoice.h"
#include "sound/SynthEnvelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(SynthEnvelopeTest, RampsFromStartThroughPeakToEnd) {
    EnvelopeTable table{};
    // A quarter of the duration rising, three quarters falling.
    ASSERT_TRUE(BuildEnvelope(table, 1.0f, 0.25f, 3.0f, 1.0f, 0.0f));
    // An attack of 0.25 in a duration of 1.0 puts the peak at point 512 of 2048. Point 256 is
    // halfway from 1 to 3, and point 1280, 768 points into the 1536 of the fall, is halfway from 3
    // to 0.
    EXPECT_FLOAT_EQ(table[0], 1.0f);
    EXPECT_NEAR(table[256], 2.0f, 1e-3f);
    EXPECT_NEAR(table[512], 3.0f, 1e-3f) << "the fall continues from the peak";
    EXPECT_NEAR(table[512 + 768], 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(table[EnvelopePoints - 1], 0.0f);
}

TEST(SynthEnvelopeTest, RejectsAnAttackOutsideTheDurationAndKeepsTheTable) {
    EnvelopeTable table;
    // 7 lies outside the range of the envelopes tried here, so a partly written table would show.
    // The attack has to lie strictly between 0 and the duration: 0, the full 1.0 and -0.1 are
    // refused.
    table.fill(7.0f);
    EXPECT_FALSE(BuildEnvelope(table, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_FALSE(BuildEnvelope(table, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_FALSE(BuildEnvelope(table, 0.0f, -0.1f, 1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](float v) { return v == 7.0f; }));
}

TEST(SynthEnvelopeTest, HoldsStartForOneStepThenWalksTheTableAndHoldsTheEnd) {
    Envelope slow;
    slow.Set(0.5f, 0.5f, 1.0f, 1.0f, 0.25f);
    EXPECT_EQ(slow.step, 21);  // 44100 / 2048 truncated
    // A point lasts 21 samples, so 20 advances still give the start value and the 21st moves to
    // point 1.
    for (int i = 0; i < 20; ++i) slow.Advance();
    EXPECT_FLOAT_EQ(slow.value, 0.5f);
    slow.Advance();
    EXPECT_EQ(slow.position, 1);
    EXPECT_FLOAT_EQ(slow.value, slow.table[1]);

    Envelope fast;
    // 0.01 s is 441 samples, and 441 / 2048 truncates to 0. At one sample per point, 6144 advances
    // run well past the last point, 2047, and the position stays there.
    fast.Set(1.0f, 0.001f, 2.0f, 0.01f, 0.0f);
    EXPECT_EQ(fast.step, 1) << "a step below one sample is raised to 1";
    for (int i = 0; i < 3 * EnvelopePoints; ++i) fast.Advance();
    EXPECT_TRUE(fast.AtLastPoint());
    EXPECT_FLOAT_EQ(fast.value, 0.0f);

    Envelope rejected;  // never built: the walk reads zeros and stays inside the table
    // An attack of 2 in a duration of 1 is refused, yet the start value 3 is still set. 30
    // advances per point reach the end even at a step of 21.
    rejected.Set(3.0f, 2.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(rejected.value, 3.0f);
    for (int i = 0; i < 30 * EnvelopePoints; ++i) rejected.Advance();
    EXPECT_TRUE(rejected.AtLastPoint());
    EXPECT_FLOAT_EQ(rejected.value, 0.0f);
}

// Samples rendered one at a time until the voice reports done, at most limit.
int SamplesUntilDone(SynthVoice& voice, int limit) {
    // Rendering one sample at a time makes the count exact. The limit ends the loop for a voice
    // that rings on, and the 2 is the size of one sample in bytes.
    int16_t sample = 0;
    int count = 0;
    while (!voice.IsDone() && count < limit) {
        EXPECT_EQ(voice.Render(&sample, 1), 2);
        ++count;
    }
    return count;
}

TEST(FmVoiceTest, EndsExactlyWhenTheAmplitudeTableRunsOutAtZero) {
    FmVoice ending(300.0f, 200.0f);
    ending.SetAmplitudeEnvelope(1.0f, 0.05f, 0.5f, 0.3f, 0.0f);
    // 0.3 s is 13230 samples, which over 2048 points truncates to a step of 6. The voice therefore
    // lasts 6 * 2047 = 12282 samples.
    const int step = static_cast<int>(0.3f * 44100 / EnvelopePoints);
    EXPECT_EQ(SamplesUntilDone(ending, 1000000), step * (EnvelopePoints - 1));
    int16_t sample = 0;
    EXPECT_EQ(ending.Render(&sample, 1), 0);

    FmVoice ringing(300.0f, 200.0f);
    ringing.SetAmplitudeEnvelope(1.0f, 0.05f, 0.5f, 0.3f, 0.01f);
    EXPECT_EQ(SamplesUntilDone(ringing, 100000), 100000) << "a non-zero end never ends";

    ringing.FinishEnvelope();
    EXPECT_FALSE(ringing.IsDone()) << "jumping to the last point keeps the current value";
}

TEST(FmVoiceTest, ExplosionsClipAtPlusMinus32766AndStartWithNoiseOnly) {
    // Both seeds are set before the voice is built, so that its noise can be repeated below.
    SeedGameRandom(11);
    NoiseSeed.voice = NoiseSeedStart;
    FmNoiseVoice voice(40.0f, 90.0f, 0.7f);
    // Read before rendering, because the gain falls as the walk runs.
    const float startGain = voice.Noise().gain;
    std::vector<int16_t> samples(30000);
    ASSERT_EQ(voice.Render(samples.data(), static_cast<int>(samples.size())), 60000);

    // The first 15 ms (t <= 0) are the random walk alone.
    NoiseWalk walk{0.0f, startGain};
    uint32_t seed = NoiseSeedStart;
    // 0.015 * 44100 truncates to 661. The loop leaves out the last of these and compares 660
    // samples.
    const int noiseOnly = static_cast<int>(0.015f * 44100);
    for (int i = 0; i < noiseOnly - 1; ++i) ASSERT_EQ(samples[i], ToSample(walk.Next(seed))) << i;

    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_EQ(*high, 32766) << "the loud start is clipped";
    EXPECT_EQ(*low, -32766);
}

TEST(FmVoiceTest, TheNoiseGeneratorFollowsItsSequenceFromTheSeed) {
    uint32_t state = NoiseSeedStart;
    // The first three states are pinned, and each one is fed back in to give the next.
    const uint32_t expected[] = {0xab0c4ed4u, 0x76a516b7u, 0xb5bba3a0u};
    for (uint32_t value : expected) {
        state = NextNoiseState(state);
        EXPECT_EQ(state, value);
    }
    // The walk never leaves -1 .. 1 and its gain dies after about 12500 samples.
    NoiseWalk walk{0.0f, 1.0f};
    uint32_t seed = NoiseSeedStart;
    for (int i = 0; i < 12600; ++i) {
        walk.Next(seed);
        ASSERT_LE(std::abs(walk.noise), 1.0f);
    }
    EXPECT_FLOAT_EQ(walk.gain, 0.0f);
}

TEST(AdditiveVoiceTest, PrunesDecayedPartialsEveryQuarterSecond) {
    AdditiveVoice voice;
    voice.AddPartial(700.0f, 2000.0f, 0.00001f);  // silent from the start
    voice.AddPartial(900.0f, 0.0f, 0.5f);         // never decays
    // 11025 samples are a quarter of a second at 44100 Hz and bring the countdown to zero but not
    // below. The single sample rendered next triggers the check, which drops the silent partial.
    std::vector<int16_t> samples(11025);
    voice.Render(samples.data(), 11025);
    EXPECT_EQ(voice.Partials().size(), 2u) << "no check before the countdown goes below zero";
    voice.Render(samples.data(), 1);
    ASSERT_EQ(voice.Partials().size(), 1u);
    EXPECT_FLOAT_EQ(voice.Partials()[0].frequency, 900.0f);
    EXPECT_FLOAT_EQ(voice.Partials()[0].magnitude, 0.0f);

    voice.ClearPartials();
    EXPECT_TRUE(voice.IsDone());
    int16_t sample = 0;
    EXPECT_EQ(voice.Render(&sample, 1), 0);
}

TEST(AdditiveVoiceTest, ABodyHitDiesAtTheFirstCheckAfterItDecays) {
    AdditiveVoice voice;
    voice.AddPartial(1000.0f, 30.0f, 0.4f);
    voice.AddPartial(9500.0f, 22.0f, 0.5f);
    std::vector<int16_t> samples(1024);
    int rendered = 0;
    // The first check falls due after 11025 samples, between ten blocks (10240) and eleven
    // (11264). The bound of ten seconds ends the loop if the voice does not end.
    while (!voice.IsDone() && rendered < 10 * 44100) {
        voice.Render(samples.data(), static_cast<int>(samples.size()));
        rendered += static_cast<int>(samples.size());
    }
    EXPECT_TRUE(voice.IsDone());
    EXPECT_EQ(rendered % 11264, 0) << "only a check ends the voice (every 11 blocks here)";
    EXPECT_LT(rendered, 3 * 44100);
}

}  // namespace
