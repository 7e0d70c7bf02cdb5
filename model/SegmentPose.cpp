/*
 * Evaluates a cubic Bezier curve for rotation and position by repeated interpolation, and
 * remembers results in a fixed table per thread. The hint picks the slot, and a full comparison of
 * the inputs decides whether its pose is used or worked out anew.
 */
#include "model/SegmentPose.h"

#include <cstring>
#include <vector>

namespace {

// The floats are 4 for the start, 8 for the controls, 9 for the arcs, 12 for the points and 1 for
// t. Padding bytes could differ between equal inputs and spoil the comparison.
static_assert(sizeof(SegmentCurves) == 34 * sizeof(float), "compared as bytes: no padding");

SegmentPose WorkOutPose(const SegmentCurves& in) {
    const Quaternion r01 = Quaternion::AlongArc(in.start, in.arcs[0], in.t);
    const Quaternion r12 = Quaternion::AlongArc(in.controls[0], in.arcs[1], in.t);
    const Quaternion r23 = Quaternion::AlongArc(in.controls[1], in.arcs[2], in.t);
    const Quaternion r012 = Quaternion::Slerp(r01, r12, in.t);
    const Quaternion r123 = Quaternion::Slerp(r12, r23, in.t);
    const Vec3* p = in.points;
    const Vec3 p01 = Vec3::Lerp(p[0], p[1], in.t), p12 = Vec3::Lerp(p[1], p[2], in.t);
    const Vec3 p23 = Vec3::Lerp(p[2], p[3], in.t);
    return {Quaternion::Normalized(Quaternion::Slerp(r012, r123, in.t)),
            Vec3::Lerp(Vec3::Lerp(p01, p12, in.t), Vec3::Lerp(p12, p23, in.t), in.t)};
}

struct Kept {
    SegmentCurves curves;
    SegmentPose pose;
    bool filled;
};
constexpr std::uint32_t KeptCount = 4096;

}  // namespace

SegmentPose PoseAlongCurves(const SegmentCurves& curves, std::uint32_t hint) {
    // One table per thread, as loading threads pose soldiers too.
    thread_local std::vector<Kept> kept;
    if (kept.empty()) {
        kept.resize(KeptCount);
    }
    // Hints 5 and 4101 share slot 5, where the later pose replaces the earlier.
    Kept& entry = kept[hint % KeptCount];
    // The flag is needed because a fresh slot's zeroed curves could equal a real all-zero input.
    if (!entry.filled || std::memcmp(&entry.curves, &curves, sizeof curves) != 0) {
        entry = {curves, WorkOutPose(curves), true};
    }
    return entry.pose;
}
