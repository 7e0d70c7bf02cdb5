/*
 * Plays looping key tracks by keeping, for each track state, the segment being played and the time
 * spent in it. Advancing adds the time step, walks over finished segments and then blends at the
 * share of the segment reached. Tracks of three or more keys follow Bezier curves whose controls
 * are refreshed whenever the state enters a segment, either from a prepared list or worked out on
 * the spot. A state has to be initialised for its track before it is advanced.
 */
#include "model/TrackPlayback.h"

#include "model/SegmentPose.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr float ControlWeight = 0.33f;

Quaternion Sum(Quaternion a, Quaternion b) { return {a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z}; }

// A key's time counts from the start of the loop, so the segment that leads to key 0 lasts
// keys[0].time. Key times of 0.5, 1.2 and 2.0 give spans of 0.5, 0.7 and 0.8, which add up to the
// last key's time.
float SegmentSpan(const AnimationTrack& track, const TrackState& state) {
    const std::vector<AnimationKey>& keys = track.keys;
    return state.next != 0 ? keys[state.next].time - keys[state.current].time : keys[0].time;
}

// The controls of the segment from key c to key d, with p before c and e after d.
SegmentControls WorkOutControls(const std::vector<AnimationKey>& keys, int p, int c, int d, int e) {
    SegmentControls controls;
    const Quaternion a =
        Quaternion::Normalized(Sum(Quaternion::Double(keys[p].rotation, keys[c].rotation), keys[d].rotation));
    const Quaternion b = Quaternion::Double(
        Quaternion::Normalized(Sum(Quaternion::Double(keys[c].rotation, keys[d].rotation), keys[e].rotation)),
        keys[d].rotation);
    controls.rotations[0] = Quaternion::Slerp(a, keys[c].rotation, ControlWeight);
    controls.rotations[1] = Quaternion::Slerp(b, keys[d].rotation, ControlWeight);
    // The arcs depend on the segment but not on the time within it, so they are stored with the
    // controls instead of being found again for each pose.
    controls.arcs[0] = Quaternion::Arc(keys[c].rotation, controls.rotations[0]);
    controls.arcs[1] = Quaternion::Arc(controls.rotations[0], controls.rotations[1]);
    controls.arcs[2] = Quaternion::Arc(controls.rotations[1], keys[d].rotation);
    // With positions 0, 1, 3 and 4 on one axis, d0 is 1 + 1.5 = 2.5 and d1 is 3 - 1.5 = 1.5.
    // Moving each 0.33 of the way back to its key gives controls at 2.005 and 1.995.
    const Vec3 d0 = keys[c].position + (keys[d].position - keys[p].position) * 0.5f;
    const Vec3 d1 = keys[d].position - (keys[e].position - keys[c].position) * 0.5f;
    controls.positions[0] = Vec3::Lerp(d0, keys[c].position, ControlWeight);
    controls.positions[1] = Vec3::Lerp(d1, keys[d].position, ControlWeight);
    return controls;
}

void ComputeControlPoints(const AnimationTrack& track, TrackState& state) {
    const int n = static_cast<int>(track.keys.size());
    // The key after next wraps round the loop: with 4 keys and next at 3, e is 0. With 3 keys e is
    // the same key as p.
    const int p = state.previous, c = state.current, d = state.next, e = (state.next + 1) % n;
    // Prepared controls belong to the usual walk, where the previous and next keys neighbour the current.
    const bool prepared = track.controls.size() == track.keys.size() && p == (c + n - 1) % n && d == (c + 1) % n;
    const SegmentControls controls = prepared ? track.controls[c] : WorkOutControls(track.keys, p, c, d, e);
    state.controlRotations[0] = controls.rotations[0];
    state.controlRotations[1] = controls.rotations[1];
    state.controlPositions[0] = controls.positions[0];
    state.controlPositions[1] = controls.positions[1];
    for (int i = 0; i < 3; ++i) state.controlArcs[i] = controls.arcs[i];
}

void StepSegment(const AnimationTrack& track, TrackState& state) {
    const int n = static_cast<int>(track.keys.size());
    // The three indices move together, so the order set by Init holds through every wrap.
    state.previous = (state.previous + 1) % n;
    state.current = (state.current + 1) % n;
    state.next = (state.next + 1) % n;
    if (n >= 3) {
        ComputeControlPoints(track, state);
    }
}

// The length of one loop when every segment is longer than zero, else 0.
float LoopLength(const AnimationTrack& track) {
    const std::vector<AnimationKey>& keys = track.keys;
    // Written as a negation so that a NaN time also counts as no usable loop.
    if (!(keys[0].time > 0.0f)) {
        return 0.0f;
    }
    for (std::size_t k = 1; k < keys.size(); ++k) {
        if (!(keys[k].time > keys[k - 1].time)) {
            return 0.0f;
        }
    }
    return std::isfinite(keys.back().time) ? keys.back().time : 0.0f;
}

// Walks segments until the segment time fits its span; returns the span of the segment reached.
float WalkSegments(const AnimationTrack& track, TrackState& state) {
    const int n = static_cast<int>(track.keys.size());
    float span = SegmentSpan(track, state);
    bool reduced = false;
    int steps = 0;
    while (state.segmentTime > span) {
        // After n steps the walk is back at the segment it began with, so whole loops can be
        // dropped without changing the segment. With key times 0.5, 1.2 and 2.0, a time of 101.3
        // towards key 0 falls to 99.3 after one round, and fmod leaves 1.3. The walk then ends 0.1
        // into the third segment.
        if (steps == n) {
            const float loop = LoopLength(track);
            // A second full round, or a track with no usable loop length, ends the walk by holding
            // the time at the segment's end. This bounds the walk to two rounds whatever the times
            // are.
            if (reduced || loop <= 0.0f) {
                state.segmentTime = span;
                break;
            }
            state.segmentTime = std::fmod(state.segmentTime, loop);
            reduced = true;
            steps = 0;
            continue;
        }
        state.segmentTime -= span;
        StepSegment(track, state);
        span = SegmentSpan(track, state);
        ++steps;
    }
    return span;
}

// The raw bits give nearby times different hints, where a conversion to an integer would make all
// shares below 1 equal.
std::uint32_t Bits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

SegmentPose BezierPose(const AnimationTrack& track, const TrackState& state, float t) {
    const AnimationKey& key = track.keys[state.current];
    const SegmentCurves curves = {
        key.rotation,
        {state.controlRotations[0], state.controlRotations[1]},
        {state.controlArcs[0], state.controlArcs[1], state.controlArcs[2]},
        {key.position, state.controlPositions[0], state.controlPositions[1], track.keys[state.next].position},
        t};
    // Where the pose of this track, segment and time is kept.
    const auto trackBits = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&track) >> 4);
    // The hint merely picks a slot. Tracks or times whose hints collide cost a recalculation,
    // never a wrong pose, because PoseAlongCurves compares the curves themselves.
    const std::uint32_t hint =
        trackBits * 31u + static_cast<std::uint32_t>(state.current) * 7919u + Bits(t) * 2654435761u;
    return PoseAlongCurves(curves, hint);
}

}  // namespace

// Call this again after changing keys: playback compares the number of controls with the number of
// keys, not their contents. Entry c belongs to the segment that leaves key c, so with 4 keys entry
// 0 is worked out from keys 3, 0, 1 and 2.
void PrepareSegmentControls(AnimationTrack& track) {
    const int n = static_cast<int>(track.keys.size());
    track.controls.clear();
    if (n < 3) {
        return;
    }
    for (int c = 0; c < n; ++c) {
        track.controls.push_back(WorkOutControls(track.keys, (c + n - 1) % n, c, (c + 1) % n, (c + 2) % n));
    }
}

void TrackState::Init(const AnimationTrack& track) {
    const int n = static_cast<int>(track.keys.size());
    // Playback starts on the way from the last key to key 0, as that segment covers the time
    // before keys[0].time. With 4 keys the indices are 2, 3 and 0. With fewer than 2 keys some are
    // negative, and AdvanceTrack returns before using them.
    previous = n - 2;
    current = n - 1;
    next = 0;
    segmentTime = 0.0f;
    if (n >= 3) {
        ComputeControlPoints(track, *this);
    }
}

void AdvanceTrack(const AnimationTrack& track, TrackState& state, float dt, Quaternion& rotation, Vec3& position) {
    const std::size_t n = track.keys.size();
    // An empty track leaves the caller's rotation and position as they were.
    if (n == 0) {
        return;
    }
    if (n == 1) {
        rotation = track.keys[0].rotation;
        position = track.keys[0].position;
        return;
    }
    state.segmentTime += dt;
    const float span = WalkSegments(track, state);
    // A segment of no length is at its end at once.
    const float t = span > 0.0f ? state.segmentTime / span : 1.0f;
    // Two keys have no separate neighbours to shape a curve, so they are blended straight and the
    // state's controls stay unused.
    if (n == 2) {
        rotation = Quaternion::Slerp(track.keys[state.current].rotation, track.keys[state.next].rotation, t);
        position = Vec3::Lerp(track.keys[state.current].position, track.keys[state.next].position, t);
        return;
    }
    const SegmentPose pose = BezierPose(track, state, t);
    rotation = pose.rotation;
    position = pose.position;
}

// Each pass replaces neighbours by their midpoint and leaves one pose fewer, until the result
// stands in the first entry; the poses are overwritten on the way. Positions 0, 4 and 12 become 2
// and 8, then 5, so the middle pose weighs a half and the outer ones a quarter each. With n of 0
// or 1 nothing changes.
void BlendPoses(Quaternion* const* rotations, Vec3* const* positions, std::size_t n) {
    for (std::size_t m = n; m >= 2; --m) {
        // Going upwards, each step reads entry i before the next step overwrites it.
        for (std::size_t i = 1; i < m; ++i) {
            *rotations[i - 1] = Quaternion::Slerp(*rotations[i - 1], *rotations[i], 0.5f);
            *positions[i - 1] = Vec3::Lerp(*positions[i - 1], *positions[i], 0.5f);
        }
    }
}
