/*
 * Evaluates a track's current segment from the playback state alone, as a reference for the
 * rotation that AdvanceTrack writes.
 */
#pragma once

#include "model/TrackPlayback.h"

// The rotation of a segment as the de Casteljau construction of six slerps gives it.
inline Quaternion SixSlerpBezier(const AnimationTrack& track, const TrackState& state) {
    // A next key of 0 means the closing segment, which lasts key 0's own time because the
    // difference would run backwards.
    const float span =
        state.next != 0 ? track.keys[state.next].time - track.keys[state.current].time : track.keys[0].time;
    const float t = state.segmentTime / span;
    const Quaternion q0 = track.keys[state.current].rotation, q3 = track.keys[state.next].rotation;
    const Quaternion c0 = state.controlRotations[0], c1 = state.controlRotations[1];
    const Quaternion r01 = Quaternion::Slerp(q0, c0, t), r12 = Quaternion::Slerp(c0, c1, t);
    const Quaternion r23 = Quaternion::Slerp(c1, q3, t);
    return Quaternion::Normalized(Quaternion::Slerp(Quaternion::Slerp(r01, r12, t), Quaternion::Slerp(r12, r23, t), t));
}
