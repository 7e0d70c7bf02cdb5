#pragma once

#include "core/Vec3.h"

struct Segment {
    Vec3 start;
    Vec3 end;

    // True when p lies within the segment's bounding box (inclusive) on every axis.
    static bool BoundsContain(const Segment& segment, Vec3 p);
};
