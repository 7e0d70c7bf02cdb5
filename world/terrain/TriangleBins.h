#pragma once

#include "core/Vec3.h"

#include <vector>

// Triangles binned on a uniform grid by their bounds in the ground plane (x and y), so that a point
// or a rectangle meets only the triangles near it. Candidates come in ascending triangle order:
// stopping at the first candidate that passes a test finds the same triangle as a walk over all
// triangles, as long as the test never passes outside a triangle's bounds.
class TriangleBins {
public:
    // corners holds three points per triangle.
    void Build(const std::vector<Vec3>& corners);
    // The triangles whose bounds hold the point.
    void AtPoint(float x, float y, std::vector<int>& out) const;
    // The triangles whose bounds meet the rectangle (edges included).
    void InRect(float x0, float y0, float x1, float y1, std::vector<int>& out) const;

private:
    struct Bounds {
        float minX, minY, maxX, maxY;
    };
    int Column(float x) const;
    int Row(float y) const;

    std::vector<Bounds> bounds;
    std::vector<std::vector<int>> bins;  // row by row
    float originX = 0.0f, originY = 0.0f, binWidth = 1.0f, binDepth = 1.0f;
    int columns = 0, rows = 0;
};
