#pragma once

#include "model/AnimationClip.h"

#include <cstddef>

// Where one playing track is: the segment from key current to key next, and the Bezier control
// points of that segment for tracks of three or more keys.
struct TrackState {
    int previous = 0;
    int current = 0;
    int next = 0;
    float segmentTime = 0.0f;  // seconds since the segment began
    Quaternion controlRotations[2] = {{1, 0, 0, 0}, {1, 0, 0, 0}};
    Vec3 controlPositions[2] = {{0, 0, 0}, {0, 0, 0}};
    // The arcs from key current to the first control point, between the control points, and from
    // the second to key next: the same for every frame of the segment.
    Vec3 controlArcs[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

    // Playback begins with the segment from the last key to key 0.
    void Init(const AnimationTrack& track);
};

// Works out every segment's controls of a track of three or more keys (else leaves it without).
void PrepareSegmentControls(AnimationTrack& track);

// Advances the track by dt seconds and writes its rotation and position: nothing for no keys, the
// key itself for one, spherical and linear interpolation for two, a cubic Bezier for more. A frame
// time of several segments walks through all of them. Key times that do not grow cannot stall the
// walk: after a whole loop of segments the remaining time is reduced by the loop's length, and where
// that is not positive the track holds at the end of its segment.
void AdvanceTrack(const AnimationTrack& track, TrackState& state, float dt, Quaternion& rotation, Vec3& position);

// Blends n poses by pairwise halving, in place; the result is in element 0. Three poses weigh 1/4,
// 1/2, 1/4 in list order.
void BlendPoses(Quaternion* const* rotations, Vec3* const* positions, std::size_t n);
