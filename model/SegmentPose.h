#pragma once

#include "core/Quaternion.h"
#include "core/Vec3.h"

#include <cstdint>

// What the pose along one segment's Bezier curves is worked out from, and nothing else.
struct SegmentCurves {
    Quaternion start;        // the rotation of the key the segment leaves
    Quaternion controls[2];  // the control rotations
    Vec3 arcs[3];            // from the key to the first control, between the controls, to the next key
    Vec3 points[4];          // the positions: the key, the two controls, the next key
    float t;                 // the share of the segment played
};

struct SegmentPose {
    Quaternion rotation;
    Vec3 position;
};

// The pose at t along the curves. Soldiers that play a clip in step, or a few seconds apart, ask for
// the same poses again and again: each thread keeps the last poses it worked out, placed by the
// caller's hint (say, of track and segment), and answers from one only for curves equal to its own to
// the bit, so the answer is always what the work gives.
SegmentPose PoseAlongCurves(const SegmentCurves& curves, std::uint32_t hint);
