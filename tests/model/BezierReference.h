#pragma once

#include "model/TrackPlayback.h"

inline float ShareOfSegment(const AnimationTrack& track, const TrackState& state) {
    const float span =
        state.next != 0 ? track.keys[state.next].time - track.keys[state.current].time : track.keys[0].time;
    return state.segmentTime / span;
}

// The rotation of a segment as the de Casteljau construction of six slerps gives it.
inline Quaternion SixSlerpBezier(const AnimationTrack& track, const TrackState& state) {
    const float t = ShareOfSegment(track, state);
    const Quaternion q0 = track.keys[state.current].rotation, q3 = track.keys[state.next].rotation;
    const Quaternion c0 = state.controlRotations[0], c1 = state.controlRotations[1];
    const Quaternion r01 = Quaternion::Slerp(q0, c0, t), r12 = Quaternion::Slerp(c0, c1, t);
    const Quaternion r23 = Quaternion::Slerp(c1, q3, t);
    return Quaternion::Normalized(Quaternion::Slerp(Quaternion::Slerp(r01, r12, t), Quaternion::Slerp(r12, r23, t), t));
}

// The position of a segment as the de Casteljau construction of six lerps gives it.
inline Vec3 SixLerpBezier(const AnimationTrack& track, const TrackState& state) {
    const float t = ShareOfSegment(track, state);
    const Vec3 p0 = track.keys[state.current].position, p3 = track.keys[state.next].position;
    const Vec3 c0 = state.controlPositions[0], c1 = state.controlPositions[1];
    const Vec3 p01 = Vec3::Lerp(p0, c0, t), p12 = Vec3::Lerp(c0, c1, t), p23 = Vec3::Lerp(c1, p3, t);
    return Vec3::Lerp(Vec3::Lerp(p01, p12, t), Vec3::Lerp(p12, p23, t), t);
}
