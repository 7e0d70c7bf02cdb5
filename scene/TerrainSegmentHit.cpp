/*
 * Casts the segment as a ray against the terrain and rejects a hit that lies beyond the segment's
 * end.
 */
#include "scene/TerrainSegmentHit.h"

#include "core/Ray.h"
#include "world/terrain/Terrain.h"

bool TerrainSegmentHit(const Terrain& terrain, const Segment& segment, Vec3& point, Vec3& normal, bool fastFirst,
                       bool skipBackFaces) {
    const Vec3 along = segment.end - segment.start;
    const float length = along.Length();
    // A segment without length has no direction to cast along and would divide by zero below.
    if (length <= 0.0f) return false;
    if (!terrain.Raycast({segment.start, along}, point, normal, fastFirst, skipBackFaces)) return false;
    // On a segment of length 10, a hit 4 away gives 0.4 and counts; one 12 away gives 1.2 and
    // fails, though point and normal may already hold that hit.
    const float t = Vec3::Distance(point, segment.start) / length;
    return t >= 0.0f && t <= 1.0f;
}
