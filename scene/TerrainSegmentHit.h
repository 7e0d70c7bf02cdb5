#pragma once

#include "core/Segment.h"
#include "core/Vec3.h"

class Terrain;

// The terrain's hit along the segment, true only when it lies on the segment (its distance from the
// start at most the segment's length). fastFirst and skipBackFaces go to Terrain::Raycast.
bool TerrainSegmentHit(const Terrain& terrain, const Segment& segment, Vec3& point, Vec3& normal, bool fastFirst,
                       bool skipBackFaces);
