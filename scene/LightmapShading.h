#pragma once

#include "core/Segment.h"
#include "core/Vec3.h"

#include <cstdint>

class CriticalSection;
class Terrain;

// The 32 by 32 light map over the terrain's box: rows along y, cells along x, one byte each.
constexpr int LightmapSize = 32;
constexpr int LightmapBytes = LightmapSize * LightmapSize;

// What one pass of the light map reads, copied at its start so that a pass sees one frame's values.
struct LightmapInputs {
    Vec3 boxMin, boxMax;
    Vec3 lightPositions[2];  // the sun and the fill light
    Vec3 viewPosition;
};

// The terrain's nearest hit on the segment: Terrain::Raycast over every segment of the land, passing
// by the segments that lie wholly beyond the segment's end.
bool NearestTerrainHitOnSegment(const Terrain& terrain, const Segment& segment, Vec3& point, Vec3& normal);

// The light at a ground point as seen from the view position: 0.3, plus each light that reaches the
// point unblocked by the terrain, weighted by how closely its mirror direction meets the view.
uint8_t ShadeLightmapPoint(const Terrain& terrain, const LightmapInputs& inputs, Vec3 point);

// The ground point of a cell: the cell's centre in the box, so that texel (j, i) sampled through the
// box-to-unit map lies over the ground it was computed for.
Vec3 LightmapSamplePoint(const LightmapInputs& inputs, int row, int cell);

// Recomputes every byte. Cells over no terrain take the mean of their own value and of their
// neighbours' (this pass's above and left, the last pass's below and right). With sleepPerRow the
// pass yields 15 ms after each row, for machines with one processor. With terrainLock each row reads
// the terrain under it, and the pause is taken outside it.
void ComputeLightmapBytes(const Terrain& terrain, const LightmapInputs& inputs, uint8_t (&bytes)[LightmapBytes],
                          bool sleepPerRow, CriticalSection* terrainLock = nullptr);
