/*
 * Computes a light map by casting a ray down through each cell's centre and shading the ground it
 * meets. Shading casts from each light back to that point and adds a mirror term when the terrain
 * does not block it. Cells without ground are smoothed from the bytes already in the buffer, so
 * the order of rows and cells affects their result.
 */
#include "scene/LightmapShading.h"

#include "core/ClampToInt.h"
#include "core/Clock.h"
#include "core/CriticalSection.h"
#include "core/Ray.h"
#include "core/ScopedLock.h"
#include "world/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float BaseLight = 0.3f;
constexpr float LightWeights[2] = {0.8f, 0.4f};
// How far the hit of the light's segment may lie from the point for the point to count as lit.
constexpr float ReachTolerance = 0.2f;
constexpr float RayHeight = 9999.0f;
constexpr float SinkIntoGround = 0.01f;
constexpr uint32_t RowPauseMs = 15;

// Border cells average fewer values: a corner holding 10 with neighbours 20 and 31 gives 61 / 3 =
// 20. The mean cannot exceed 255, so the cast loses nothing but the fraction.
uint8_t NeighbourMean(const uint8_t (&bytes)[LightmapBytes], int row, int cell) {
    int sum = bytes[row * LightmapSize + cell], count = 1;
    const auto add = [&](int r, int c) {
        sum += bytes[r * LightmapSize + c];
        ++count;
    };
    if (cell >= 1) add(row, cell - 1);
    if (cell <= LightmapSize - 2) add(row, cell + 1);
    if (row > 0) add(row - 1, cell);
    if (row < LightmapSize - 1) add(row + 1, cell);
    return static_cast<uint8_t>(sum / count);
}

}  // namespace

bool NearestTerrainHitOnSegment(const Terrain& terrain, const Segment& segment, Vec3& point, Vec3& normal) {
    // The direction is the whole segment, not a unit vector. The distance check then rejects a hit
    // past the end.
    const float length = Vec3::Distance(segment.start, segment.end);
    // Segment shapes that lie wholly beyond the segment's end are passed by.
    return terrain.Raycast({segment.start, segment.end - segment.start}, point, normal, false, false, length) &&
           Vec3::Distance(point, segment.start) <= length;
}

uint8_t ShadeLightmapPoint(const Terrain& terrain, const LightmapInputs& inputs, Vec3 point) {
    float value = BaseLight;
    for (int k = 0; k < 2; ++k) {
        const Vec3 light = inputs.lightPositions[k];
        Vec3 hit, normal;
        // The nearest hit: a search that stops at the ground under the point would let light
        // through hills.
        if (!NearestTerrainHitOnSegment(terrain, {light, point}, hit, normal)) continue;
        // With the light 100 units from the point, a hit at 99.9 counts as reaching it, while a
        // hill hit at 60 leaves it in shadow.
        if (std::abs(Vec3::Distance(point, light) - Vec3::Distance(hit, light)) >= ReachTolerance) continue;
        const Vec3 toGround = (hit - light).Normalized();
        const Vec3 toView = (inputs.viewPosition - hit).Normalized();
        const Vec3 mirrored = toGround - normal * (2.0f * Vec3::Dot(normal, toGround));
        // A mirror direction facing away from the view adds nothing rather than darkening the
        // point.
        value += LightWeights[k] * std::max(0.0f, Vec3::Dot(toView, mirrored));
    }
    // Both lights at full strength give 0.3 + 0.8 + 0.4 = 1.5, about 382, which would wrap in a
    // byte without the cap.
    return static_cast<uint8_t>(std::min(ClampToInt(value * 255.0f, "the land's light"), 255));
}

Vec3 LightmapSamplePoint(const LightmapInputs& inputs, int row, int cell) {
    const float cellX = (inputs.boxMax.x - inputs.boxMin.x) / LightmapSize;
    const float cellY = (inputs.boxMax.y - inputs.boxMin.y) / LightmapSize;
    // In a box from 0 to 64 the cells are 2 wide, so cell 0 samples at 1 and cell 31 at 63.
    return {inputs.boxMin.x + (static_cast<float>(cell) + 0.5f) * cellX,
            inputs.boxMin.y + (static_cast<float>(row) + 0.5f) * cellY, RayHeight};
}

void ComputeLightmapBytes(const Terrain& terrain, const LightmapInputs& inputs, uint8_t (&bytes)[LightmapBytes],
                          bool sleepPerRow, CriticalSection* terrainLock) {
    // Stands in when the caller passes no lock, so the loop needs only one path.
    CriticalSection unshared;
    CriticalSection& rowLock = terrainLock ? *terrainLock : unshared;
    for (int row = 0; row < LightmapSize; ++row) {
        {
            ScopedLock guard(rowLock);
            for (int cell = 0; cell < LightmapSize; ++cell) {
                Vec3 hit, normal;
                const Ray down = {LightmapSamplePoint(inputs, row, cell), {0.0f, 0.0f, -1.0f}};
                uint8_t& out = bytes[row * LightmapSize + cell];
                if (terrain.Raycast(down, hit, normal, true, false)) {
                    // Moving the point slightly against the normal lets the segment from the light
                    // cross the surface instead of ending just short of it through rounding.
                    out = ShadeLightmapPoint(terrain, inputs, hit - normal * SinkIntoGround);
                } else {
                    // Reads the cell's old byte, so the buffer must hold defined values before the
                    // first pass.
                    out = NeighbourMean(bytes, row, cell);
                }
            }
        }
        if (sleepPerRow) SleepMilliseconds(RowPauseMs);
    }
}
