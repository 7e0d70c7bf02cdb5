/*
 * Measures the land and samples it into square grids for lookups by ground position. ComputeBounds
 * must run first, because both grid builders place their samples from minX, minY, width and depth.
 * BuildGrids stores attribute, normal and height, while BuildSegmentGrid records which of the
 * rectangles holds each sample point and so needs them filled in. All the grids share one
 * row-by-row layout.
 */
#include "world/terrain/Terrain.h"

#include "world/terrain/LandLimit.h"
#include "world/terrain/TerrainSampling.h"

#include <algorithm>

void Terrain::ComputeBounds(const std::vector<Vec3>& points) {
    // Starting from zero keeps the origin inside the bounds: points with x from 10 to 50 give minX
    // 0 and width 50. An empty list gives no extent.
    minX = maxX = minY = maxY = 0.0f;
    for (const Vec3& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    width = maxX - minX;
    depth = maxY - minY;
}

bool Terrain::LandSound(const std::vector<Vec3>& points) const {
    int columns, rows;
    SegmentLayout(columns, rows);
    return columns > 0 && rows > 0 &&
           std::all_of(points.begin(), points.end(), [](Vec3 p) { return WithinLandLimit(p); });
}

void Terrain::BuildGrids(const std::vector<TerrainVertex>& vertices, const std::vector<uint16_t>& indices) {
    // These values remain wherever the downward ray finds no ground: attribute 0, a normal
    // pointing up and height 0.
    attributeGrid.assign(kGridCells, 0.0f);
    normalGrid.assign(kGridCells, {0.0f, 0.0f, 1.0f});
    heightGrid.assign(kGridCells, 0.0f);
    minHeight = 1e9f;
    maxHeight = -1e9f;
    float sum = 0.0f;
    const TerrainMeshSampler sampler(vertices, indices);
    for (int iy = 0; iy < kGridSize; ++iy) {
        for (int ix = 0; ix < kGridSize; ++ix) {
            // Samples sit at the low corner of each cell, so the first is on minX and the last is
            // one cell short of maxX.
            const float x = minX + static_cast<float>(ix) * width / kGridSize;
            const float y = minY + static_cast<float>(iy) * depth / kGridSize;
            TerrainVertex v;
            if (!sampler.SampleDown(x, y, v)) {
                continue;
            }
            const std::size_t at = static_cast<std::size_t>(iy * kGridSize + ix);
            attributeGrid[at] = v.attribute;
            normalGrid[at] = v.normal;
            heightGrid[at] = v.position.z;
            minHeight = std::min(minHeight, v.position.z);
            maxHeight = std::max(maxHeight, v.position.z);
            sum += v.position.z;
        }
    }
    // Divides by all cells, so those without ground count as height 0, the value they hold in
    // heightGrid.
    meanHeight = sum / kGridCells;
}

void Terrain::BuildSegmentGrid() {
    // -1 marks a point that no rectangle holds.
    segmentGrid.assign(kGridCells, -1);
    for (int iy = 0; iy < kGridSize; ++iy) {
        for (int ix = 0; ix < kGridSize; ++ix) {
            const float x = minX + static_cast<float>(ix) * width / kGridSize;
            const float y = minY + static_cast<float>(iy) * depth / kGridSize;
            for (std::size_t i = 0; i < rectangles.size(); ++i) {
                const SegmentRect& r = rectangles[i];
                // The upper edges are excluded, so a point on the border of two adjoining
                // rectangles belongs to just one. Should rectangles overlap, the lowest number
                // wins.
                if (r.minX <= x && x < r.maxX && r.minY <= y && y < r.maxY) {
                    segmentGrid[static_cast<std::size_t>(iy * kGridSize + ix)] = static_cast<int32_t>(i);
                    break;
                }
            }
        }
    }
}
