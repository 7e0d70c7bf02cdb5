/*
 * Checks a point against the box between a segment's ends, sorting them per axis since either may
 * be larger.
 */
#include "core/Segment.h"

#include <algorithm>

bool Segment::BoundsContain(const Segment& s, Vec3 p) {
    return std::min(s.start.x, s.end.x) <= p.x && p.x <= std::max(s.start.x, s.end.x) &&
           std::min(s.start.y, s.end.y) <= p.y && p.y <= std::max(s.start.y, s.end.y) &&
           std::min(s.start.z, s.end.z) <= p.z && p.z <= std::max(s.start.z, s.end.z);
}
