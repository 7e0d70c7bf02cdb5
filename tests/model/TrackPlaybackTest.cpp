/*
 * Checks how a track of keys is stepped through time, how poses are blended and how clip text is
 * parsed. The playback tests build a Player, advance it by chosen frame times and compare its pose
 * with values from hand arithmetic, a closed formula or SixSlerpBezier. Playback state carries
 * over between Advance calls, so an expected value depends on the steps before it.
 */
#include "model/TrackPlayback.h"
#include "model/ClipFiles.h"
#include "tests/model/BezierReference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

AnimationKey Key(float x, float time, float angle = 0.0f) {
    AnimationKey key;
    key.rotation = Quaternion::FromAngleAxis(angle, {0, 0, 1});
    key.position = {x, 0, 0};
    key.time = time;
    return key;
}

struct Player {
    AnimationTrack track;
    TrackState state;
    Quaternion rotation = {1, 0, 0, 0};
    // No key in these tests sits at x = -100, so reading it back shows that nothing was written.
    Vec3 position = {-100, 0, 0};

    explicit Player(std::vector<AnimationKey> keys) {
        track.keys = std::move(keys);
        // The state is set up from the track, so the keys must be in place first.
        state.Init(track);
    }
    float Advance(float dt) {
        AdvanceTrack(track, state, dt, rotation, position);
        return position.x;
    }
};

TEST(TrackPlayback, TwoKeysStartFromTheLastKeyAndLoop) {
    Player p({Key(0, 0.5f), Key(2, 1.0f)});
    EXPECT_FLOAT_EQ(1.5f, p.Advance(0.125f));  // last key to key 0 over time[0] = 0.5 s
    EXPECT_FLOAT_EQ(0.5f, p.Advance(0.5f));    // key 0 to key 1 over 0.5 s
    // The steps now add up to 2.125 s. The loop lasts 1 s, the last key's time, so this lands
    // 0.125 s into the third pass, where the first step stood.
    EXPECT_FLOAT_EQ(1.5f, p.Advance(1.5f));    // three segments in one call
}

TEST(TrackPlayback, TwoKeysSlerpTheirRotations) {
    Player p({Key(0, 1.0f, 0.0f), Key(0, 2.0f, 1.0f)});
    p.Advance(0.5f);
    const Quaternion half = Quaternion::FromAngleAxis(0.5f, {0, 0, 1});
    EXPECT_NEAR(half.w, p.rotation.w, 1e-6f);
    EXPECT_NEAR(half.z, p.rotation.z, 1e-6f);
}

float CubicBezier(float p0, float c0, float c1, float p3, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3 * u * u * t * c0 + 3 * u * t * t * c1 + t * t * t * p3;
}

// A turn by a about z has w = cos(a/2) and z = sin(a/2), hence the doubling; other axes do not
// fit.
float AngleAboutZ(Quaternion q) { return 2.0f * std::atan2(q.z, q.w); }

TEST(TrackPlayback, ThreeKeysFollowTheBezierThroughTheControlPoints) {
    // Segment from key 2 (x = 2) to key 0 (x = 0) over time[0] = 1 s; controls 1.665 and 0.335.
    Player p({Key(0, 1.0f, 0.2f), Key(1, 2.0f, 0.9f), Key(2, 3.0f, 0.5f)});
    // Turns about one axis add as angles, so the rotation controls are angles too: with the keys
    // before, at, after and beyond the segment at 0.9, 0.5, 0.2 and 0.9, the first control is
    // (2 * 0.5 - 0.9 + 0.2) / 2 = 0.15 moved a third (0.33) of the way to 0.5, the second
    // 2 * 0.2 - (2 * 0.2 - 0.5 + 0.9) / 2 = 0 moved 0.33 of the way to 0.2.
    const float control0 = 0.15f + 0.33f * (0.5f - 0.15f);
    const float control1 = 0.33f * 0.2f;
    // The x controls follow the rule given for the angles: with 1, 2, 0 and 1 around the segment,
    // the first is (2 * 2 - 1 + 0) / 2 = 1.5 moved 0.33 of the way to 2, so 1.665. At t = 0.25 the
    // sum is 0.84375 + 0.70242 + 0.04711.
    EXPECT_NEAR(1.59328f, p.Advance(0.25f), 1e-5f);
    EXPECT_NEAR(CubicBezier(0.5f, control0, control1, 0.2f, 0.25f), AngleAboutZ(p.rotation), 1e-5f);
    EXPECT_NEAR(1.0f, p.Advance(0.25f), 1e-5f);
    EXPECT_NEAR(CubicBezier(0.5f, control0, control1, 0.2f, 0.5f), AngleAboutZ(p.rotation), 1e-5f);
    EXPECT_NEAR(1.0f, p.Advance(1.5f), 1e-5f);  // key 0 to key 1, halfway
    EXPECT_GT(AngleAboutZ(p.rotation), 0.2f);
    EXPECT_LT(AngleAboutZ(p.rotation), 0.9f);
}

TEST(TrackPlayback, OneKeyHoldsAndNoKeysWriteNothing) {
    Player one({Key(3, 1.0f)});
    EXPECT_EQ(3.0f, one.Advance(5.0f));
    Player none({});
    EXPECT_EQ(-100.0f, none.Advance(5.0f));
}

TEST(TrackPlayback, BadKeyTimesNeitherStallNorGiveNaN) {
    const std::vector<std::vector<AnimationKey>> tracks = {
        {Key(0, 1.0f), Key(1, 0.5f)},  // decreasing
        {Key(0, 0.0f), Key(1, 0.0f)},  // a loop of no length
        {Key(0, 0.0f), Key(1, 0.0f), Key(2, 0.0f)},
        {Key(0, 2.0f), Key(1, 1.0f), Key(2, 3.0f)},
    };
    for (const std::vector<AnimationKey>& keys : tracks) {
        Player p(keys);
        // A step of 0 on a segment of no length risks 0 / 0, and 1000 s can never be used up by
        // subtracting lengths of 0. The second 0 tests the state that the long step leaves.
        for (const float dt : {0.0f, 1000.0f, 0.0f, 0.3f}) {
            p.Advance(dt);
            EXPECT_TRUE(std::isfinite(p.position.x)) << keys.size() << " keys, dt " << dt;
            EXPECT_TRUE(std::isfinite(p.rotation.w));
        }
    }
}

TEST(TrackPlayback, LongFramesKeepThePhaseOfTheLoop) {
    Player walked({Key(0, 0.5f), Key(2, 1.0f)});
    Player jumped({Key(0, 0.5f), Key(2, 1.0f)});
    for (int i = 0; i < 41; ++i) {
        walked.Advance(0.25f);
    }
    EXPECT_NEAR(walked.position.x, jumped.Advance(10.25f), 1e-4f);
}

TEST(TrackPlayback, BlendingHalvesPairwise) {
    Quaternion r[3] = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    Vec3 p[3] = {{4, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    Quaternion* rp[3] = {&r[0], &r[1], &r[2]};
    Vec3* pp[3] = {&p[0], &p[1], &p[2]};
    // Halving neighbours turns 4, 0, 0 into 2, 0 and then 1, where an equal mean would give 1.33.
    // The result is read from the first pose.
    BlendPoses(rp, pp, 3);
    EXPECT_FLOAT_EQ(1.0f, p[0].x);  // weights 1/4, 1/2, 1/4
    Vec3 a = {0, 2, 0}, b = {2, 0, 0};
    Quaternion qa = Quaternion::FromAngleAxis(0.0f, {0, 0, 1}), qb = Quaternion::FromAngleAxis(1.0f, {0, 0, 1});
    Quaternion* qs[2] = {&qa, &qb};
    Vec3* ps[2] = {&a, &b};
    BlendPoses(qs, ps, 2);
    EXPECT_FLOAT_EQ(1.0f, a.x);
    EXPECT_FLOAT_EQ(1.0f, a.y);
    EXPECT_NEAR(Quaternion::FromAngleAxis(0.5f, {0, 0, 1}).z, qa.z, 1e-6f);
}

TEST(ClipFiles, ReadsTheListAndAClip) {
    std::vector<ClipFileEntry> entries;
    ParseClipList("Clips: 2 pairs:\nrun_f data\\animations\\run_f.txt\r\nfire data\\animations\\fire.txt\n", entries);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("fire", entries[1].name);
    EXPECT_EQ("data\\animations\\fire.txt", entries[1].path);

    AnimationClip clip;
    // A key row holds eight numbers: rotation as w, x, y, z, then position, then time. The second
    // Hip row is thus a half turn about z, at z = 2 and time 1.
    ParseClipFile("Name: Run\nLength: 1.5\nPlayTime: 0.75\nTracks: 2\n"
                  "Track: Hip Keys: 2 Data:\n1 0 0 0 0 0 1 0.5\n0 0 0 1 0 0 2 1.0\n"
                  "Track: Chest Keys: 1 Data:\n1 0 0 0 0 0 0 1\n",
                  clip);
    EXPECT_EQ("Run", clip.name);
    EXPECT_EQ(1.5f, clip.length);
    EXPECT_EQ(0.75f, clip.playTime);
    ASSERT_EQ(2u, clip.tracks.size());
    EXPECT_EQ("Hip", clip.tracks[0].name);
    ASSERT_EQ(2u, clip.tracks[0].keys.size());
    EXPECT_EQ(1.0f, clip.tracks[0].keys[1].rotation.z);
    EXPECT_EQ(2.0f, clip.tracks[0].keys[1].position.z);
    EXPECT_EQ(1u, clip.tracks[1].keys.size());
}

TEST(ClipFiles, HugeCountsOnlyBoundTheReading) {
    AnimationClip clip;
    // The first eight numbers make one key; the 1 and 0 left over are too few for another,
    // whatever the count promises.
    ParseClipFile("N x L 1 P 1 T 2000000000 Track: Hip Keys: 2000000000 Data: 1 0 0 0 0 0 0 1 1 0", clip);
    ASSERT_EQ(1u, clip.tracks.size());
    EXPECT_EQ(1u, clip.tracks[0].keys.size());
    std::vector<ClipFileEntry> entries;
    ParseClipList("n 2000000000 n a b c", entries);
    EXPECT_EQ(1u, entries.size());
}

TEST(TrackPlayback, RotationsOfManyKeysAreTheSixSlerpBezierToTheBit) {
    std::vector<AnimationKey> keys;
    for (int k = 0; k < 6; ++k) {
        AnimationKey key;
        const float f = static_cast<float>(k);
        key.rotation = Quaternion::FromAngleAxis(0.4f + 0.7f * f, {std::sin(f), 1.0f, std::cos(2.0f * f)});
        key.time = 0.3f * (f + 1.0f);
        keys.push_back(key);
    }
    Player p(keys);
    for (const float dt : {0.0f, 0.01f, 0.07f, 0.29f, 0.3f, 0.5f, 1.3f, 0.033f, 2.0f}) {
        SCOPED_TRACE(dt);
        p.Advance(dt);
        // The reference reads the state this step left behind, so the test covers how a segment is
        // evaluated, not which one was chosen. Exact equality also demands the same rounding.
        const Quaternion expected = SixSlerpBezier(p.track, p.state);
        EXPECT_EQ(expected.w, p.rotation.w);
        EXPECT_EQ(expected.x, p.rotation.x);
        EXPECT_EQ(expected.y, p.rotation.y);
        EXPECT_EQ(expected.z, p.rotation.z);
    }
}

}  // namespace
