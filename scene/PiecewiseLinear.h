#pragma once

#include <cstddef>

// A point of a piecewise-linear curve.
struct CurvePoint {
    float x;
    float y;
};

// The curve through the points (x ascending) at x; flat beyond the first and the last point.
template <std::size_t N>
float PiecewiseLinear(const CurvePoint (&points)[N], float x) {
    if (x <= points[0].x) {
        return points[0].y;
    }
    for (std::size_t i = 1; i < N; ++i) {
        if (x < points[i].x) {
            const CurvePoint& a = points[i - 1];
            const CurvePoint& b = points[i];
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    }
    return points[N - 1].y;
}
