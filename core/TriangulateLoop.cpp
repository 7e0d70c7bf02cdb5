/*
 * Walks a point cloud by the smallest change of heading until a point repeats, then cuts the
 * closed part of that walk into triangles. FindLoop hands over point numbers only. TriangulateLoop
 * copies those points into a shrinking list and takes one corner off it per triangle.
 */
#include "core/TriangulateLoop.h"

#include "core/MathConstants.h"

#include <algorithm>

namespace {

// The loop through the points, as point numbers; empty when the walk cannot continue.
std::vector<int> FindLoop(const std::vector<Vec3>& points) {
    std::vector<int> chain = {0};
    int previous = 0;
    int current = 1;
    for (;;) {
        const auto seen = std::find(chain.begin(), chain.end(), current);
        if (seen != chain.end()) {
            // Points walked before the repeated one only led into the loop and are dropped: 0 1 2
            // 3 4 and then 2 gives 2 3 4.
            return std::vector<int>(seen, chain.end());
        }
        chain.push_back(current);
        const Vec3 heading = points[current] - points[previous];
        float bestAngle = Pi + 1e-5f;
        int best = -1;
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            // The next point is never one of the last two, so a loop found has at least three
            // points.
            if (i == previous || i == current) {
                continue;
            }
            const float angle = Vec3::AngleBetween(points[i] - points[current], heading);
            if (angle < bestAngle) {
                bestAngle = angle;
                best = i;
            }
        }
        if (best < 0) {
            return {};
        }
        previous = current;
        current = best;
    }
}

}  // namespace

bool TriangulateLoop(const std::vector<Vec3>& points, std::vector<Triangle>& triangles) {
    if (points.size() < 2) {
        return false;
    }
    const std::vector<int> loop = FindLoop(points);
    if (loop.empty()) {
        return false;
    }
    std::vector<Vec3> remaining;
    for (int index : loop) {
        remaining.push_back(points[index]);
    }
    std::size_t appended = 0;
    std::size_t d = 0;
    while (remaining.size() >= 3) {
        const std::size_t n = remaining.size();
        Triangle triangle = {{remaining[d], remaining[(d + 2) % n], remaining[(d + 1) % n]}, {0, 0, 0}};
        Triangle::ComputeNormal(triangle);
        triangles.push_back(triangle);
        ++appended;
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>((d + 1) % n));
        // Moving on one corner spreads the cuts around the loop: A B C D E gives A C B, then C E
        // D, then E C A.
        d = (d + 1) % (n - 1);
    }
    return loop.size() == appended + 2;
}
