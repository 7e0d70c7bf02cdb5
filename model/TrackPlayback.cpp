#include "model/TrackPlayback.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr float ControlWeight = 0.33f;

Quaternion Sum(Quaternion a, Quaternion b) { return {a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z}; }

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
    controls.arcs[0] = Quaternion::Arc(keys[c].rotation, controls.rotations[0]);
    controls.arcs[1] = Quaternion::Arc(controls.rotations[0], controls.rotations[1]);
    controls.arcs[2] = Quaternion::Arc(controls.rotations[1], keys[d].rotation);
    const Vec3 d0 = keys[c].position + (keys[d].position - keys[p].position) * 0.5f;
    const Vec3 d1 = keys[d].position - (keys[e].position - keys[c].position) * 0.5f;
    controls.positions[0] = Vec3::Lerp(d0, keys[c].position, ControlWeight);
    controls.positions[1] = Vec3::Lerp(d1, keys[d].position, ControlWeight);
    return controls;
}

void ComputeControlPoints(const AnimationTrack& track, TrackState& state) {
    const int n = static_cast<int>(track.keys.size());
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
        if (steps == n) {
            const float loop = LoopLength(track);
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

// What a segment's Bezier rotation is worked out from, and nothing else.
struct BezierInputs {
    Quaternion start;
    Quaternion controls[2];
    Vec3 arcs[3];
    float t;
};
static_assert(sizeof(BezierInputs) == 22 * sizeof(float), "compared as bytes: no padding");

Quaternion WorkOutBezierRotation(const BezierInputs& in) {
    const Quaternion r01 = Quaternion::AlongArc(in.start, in.arcs[0], in.t);
    const Quaternion r12 = Quaternion::AlongArc(in.controls[0], in.arcs[1], in.t);
    const Quaternion r23 = Quaternion::AlongArc(in.controls[1], in.arcs[2], in.t);
    const Quaternion r012 = Quaternion::Slerp(r01, r12, in.t);
    const Quaternion r123 = Quaternion::Slerp(r12, r23, in.t);
    return Quaternion::Normalized(Quaternion::Slerp(r012, r123, in.t));
}

std::uint32_t Bits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Soldiers that play a clip in step, or a few seconds apart, ask for the same rotations again and
// again. An entry answers only inputs equal to its own to the bit, so it gives what the work would;
// the table is placed by track, segment and time, and each thread has its own, as loading threads
// pose soldiers too.
struct MemoEntry {
    BezierInputs inputs;
    Quaternion rotation;
    bool filled;
};
constexpr std::uint32_t MemoSize = 4096;

MemoEntry& MemoSlot(const AnimationTrack& track, const TrackState& state, float t) {
    thread_local std::vector<MemoEntry> memo;
    if (memo.empty()) {
        memo.resize(MemoSize);
    }
    const auto trackBits = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&track) >> 4);
    const std::uint32_t hash =
        trackBits * 31u + static_cast<std::uint32_t>(state.current) * 7919u + Bits(t) * 2654435761u;
    return memo[hash % MemoSize];
}

Quaternion BezierRotation(const AnimationTrack& track, const TrackState& state, float t) {
    const BezierInputs in = {track.keys[state.current].rotation,
                             {state.controlRotations[0], state.controlRotations[1]},
                             {state.controlArcs[0], state.controlArcs[1], state.controlArcs[2]},
                             t};
    MemoEntry& entry = MemoSlot(track, state, t);
    if (!entry.filled || std::memcmp(&entry.inputs, &in, sizeof in) != 0) {
        entry = {in, WorkOutBezierRotation(in), true};
    }
    return entry.rotation;
}

Vec3 BezierPosition(const AnimationTrack& track, const TrackState& state, float t) {
    const Vec3 p0 = track.keys[state.current].position, p3 = track.keys[state.next].position;
    const Vec3 c0 = state.controlPositions[0], c1 = state.controlPositions[1];
    const Vec3 p01 = Vec3::Lerp(p0, c0, t), p12 = Vec3::Lerp(c0, c1, t), p23 = Vec3::Lerp(c1, p3, t);
    return Vec3::Lerp(Vec3::Lerp(p01, p12, t), Vec3::Lerp(p12, p23, t), t);
}

}  // namespace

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
    if (n == 2) {
        rotation = Quaternion::Slerp(track.keys[state.current].rotation, track.keys[state.next].rotation, t);
        position = Vec3::Lerp(track.keys[state.current].position, track.keys[state.next].position, t);
        return;
    }
    rotation = BezierRotation(track, state, t);
    position = BezierPosition(track, state, t);
}

void BlendPoses(Quaternion* const* rotations, Vec3* const* positions, std::size_t n) {
    for (std::size_t m = n; m >= 2; --m) {
        for (std::size_t i = 1; i < m; ++i) {
            *rotations[i - 1] = Quaternion::Slerp(*rotations[i - 1], *rotations[i], 0.5f);
            *positions[i - 1] = Vec3::Lerp(*positions[i - 1], *positions[i], 0.5f);
        }
    }
}
