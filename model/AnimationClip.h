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

// The Bezier control points of the segment that starts at a key of a track of three or more keys,
// with the arcs from the key to the first, between them, and from the second to the next key.
struct SegmentControls {
    Quaternion rotations[2] = {{1, 0, 0, 0}, {1, 0, 0, 0}};
    Vec3 positions[2] = {{0, 0, 0}, {0, 0, 0}};
    Vec3 arcs[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

// The keys of one bone, played as a loop.
struct AnimationTrack {
    std::string name;  // the bone it drives
    std::vector<AnimationKey> keys;
    // Per key, the controls of its segment, worked out once for every animator that plays a loaded
    // clip; empty when each playback works them out as it reaches the segment.
    std::vector<SegmentControls> controls;
};

struct AnimationClip {
    std::string name;  // as written in the clip file
    std::vector<AnimationTrack> tracks;
    float length = 0.0f;    // seconds; scaled by a factor when an animator plays the clip once
    float playTime = 0.0f;  // the fixed time of a play in mode 1
};
