/*
 * Checks the generated animation clips against their list, against the soldier model and against
 * what a player must be able to see. Each test loads text through PathOf and ReadWhole, and
 * ReadClip turns it into a Clip whose keys are grouped by bone name. The list test ties names to
 * files, the key test compares each track with the bones that CheckMbm reads from the model, and
 * the last test measures how far the arms turn. The tests share no state, so each reads its files
 * anew.
 */
#include "content/tests/ContentDir.h"
#include "content/tests/MbmCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace content_tests {
namespace {

struct Key {
    float w, x, y, z, px, py, pz, time;
};

struct Clip {
    std::string name;
    float length = 0.0f;
    float playTime = 0.0f;
    std::map<std::string, std::vector<Key>> tracks;
};

// Reads by position: the labels go into one scratch string and are never compared, so only the
// order and number of words matter. On false the clip may be half filled.
bool ReadClip(const std::string& text, Clip& clip) {
    std::istringstream in(text);
    std::string label;
    int trackCount = 0;
    if (!(in >> label >> clip.name >> label >> clip.length >> label >> clip.playTime >> label >> trackCount)) {
        return false;
    }
    for (int t = 0; t < trackCount; ++t) {
        std::string bone;
        int keyCount = 0;
        if (!(in >> label >> bone >> label >> keyCount >> label)) {
            return false;
        }
        // A bone listed twice would have its later keys appended to the same track.
        std::vector<Key>& keys = clip.tracks[bone];
        for (int k = 0; k < keyCount; ++k) {
            Key key{};
            if (!(in >> key.w >> key.x >> key.y >> key.z >> key.px >> key.py >> key.pz >> key.time)) {
                return false;
            }
            keys.push_back(key);
        }
    }
    return true;
}

TEST(Animations, TheListNamesEveryClipTheSoldierPlays) {
    std::istringstream list(ReadWhole(PathOf("data\\animations\\list.txt")));
    std::string label;
    int count = 0;
    ASSERT_TRUE(list >> label >> count >> label);
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
        std::string name;
        std::string path;
        ASSERT_TRUE(list >> name >> path);
        // A set keeps one copy of each name, so the count checked below is either 0 or 1.
        names.insert(name);
        Clip clip;
        ASSERT_TRUE(ReadClip(ReadWhole(PathOf(path)), clip)) << path;
        EXPECT_EQ(clip.name, name) << path << ": the file's clip name differs from its list entry";
    }
    for (const char* needed : {"run_f", "run_b", "strafe_l", "strafe_r", "fire", "throw_g", "melee"}) {
        EXPECT_EQ(names.count(needed), 1u) << needed;
    }
}

// Keys must be unit rotations with growing times ending at the clip's length, and every joint
// must stay where the soldier models put it (only the hip may lift), or limbs would come apart.
TEST(Animations, KeysAreUnitRotationsInTimeOrderOnTheModelsJoints) {
    const CheckedModel soldier = CheckMbm(ReadWhole(PathOf("data\\models\\characters\\heroMG.mbm")));
    for (const char* name : {"run_f", "run_b", "strafe_l", "strafe_r", "fire", "throw_g", "melee"}) {
        Clip clip;
        ASSERT_TRUE(ReadClip(ReadWhole(PathOf(std::string("data\\animations\\") + name + ".txt")), clip)) << name;
        EXPECT_GT(clip.length, 0.0f) << name;
        EXPECT_FALSE(clip.tracks.empty()) << name;
        for (const auto& [bone, keys] : clip.tracks) {
            const CheckedBone* rest = soldier.Bone(bone);
            // This must stop the test, since the joint checks below read through rest.
            ASSERT_NE(rest, nullptr) << name << " drives an unknown bone " << bone;
            ASSERT_GE(keys.size(), 3u) << name << ": " << bone;
            // Starting at 0 with a strict comparison means that even the first key must lie after
            // time 0.
            float previous = 0.0f;
            for (const Key& key : keys) {
                EXPECT_NEAR(key.w * key.w + key.x * key.x + key.y * key.y + key.z * key.z, 1.0f, 1e-4f)
                    << name << ": " << bone;
                EXPECT_GT(key.time, previous) << name << ": " << bone;
                previous = key.time;
                const float lift = bone == std::string("Hip") ? 0.1f : 1e-4f;
                EXPECT_NEAR(key.px, rest->position.x, 1e-4f) << name << ": " << bone;
                EXPECT_NEAR(key.py, rest->position.y, 1e-4f) << name << ": " << bone;
                EXPECT_NEAR(key.pz, rest->position.z, lift) << name << ": " << bone;
            }
            EXPECT_NEAR(keys.back().time, clip.length, 1e-4f) << name << ": " << bone;
        }
    }
}

// Each shot must be seen: both arms holding the weapon swing through a visible angle over the clip.
TEST(Animations, TheFireClipKicksBothArmsVisibly) {
    Clip clip;
    ASSERT_TRUE(ReadClip(ReadWhole(PathOf("data\\animations\\fire.txt")), clip));
    for (const char* bone : {"RUpperArm", "RLowerArm", "LUpperArm", "LLowerArm"}) {
        // Indexing adds an empty track for a bone the clip does not drive, which the size check
        // then reports by name.
        const std::vector<Key>& keys = clip.tracks[bone];
        ASSERT_GE(keys.size(), 2u) << bone;
        float widest = 0.0f;
        for (const Key& a : keys)
            for (const Key& b : keys) {
                // A rotation and its negated quaternion are the same turn, so the sign of the dot
                // product is dropped.
                const float dot = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
                // The angle between two unit quaternions is twice the arc cosine of their dot
                // product. Rounding can push the dot just above 1, where acos gives NaN, hence the
                // cap. To pass 0.25 radians, about 14 degrees, some pair needs a dot below about
                // 0.992.
                widest = std::max(widest, 2.0f * std::acos(std::min(dot, 1.0f)));
            }
        EXPECT_GT(widest, 0.25f) << bone << " barely moves";
    }
}

}  // namespace
}  // namespace content_tests
