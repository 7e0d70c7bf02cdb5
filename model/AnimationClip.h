#pragma once

#include "core/Quaternion.h"
#include "core/Vec3.h"

#include <string>
#include <vector>

// One key of a track. time is the end of the segment that arrives at this key: the segment from
// key k to key k + 1 lasts time[k + 1] - time[k], the one from the last key back to key 0 lasts
// time[0].
struct AnimationKey {
    Quaternion rotation = {1, 0, 0, 0};
    Vec3 position = {0, 0, 0};
    float time = 0.0f;
};

// The keys of one bone, played as a loop.
struct AnimationTrack {
    std::string name;  // the bone it drives
    std::vector<AnimationKey> keys;
};

struct AnimationClip {
    std::string name;  // as written in the clip file
    std::vector<AnimationTrack> tracks;
    float length = 0.0f;    // seconds; scaled by a factor when an animator plays the clip once
    float playTime = 0.0f;  // the fixed time of a play in mode 1
};
