/*
 * Answers which triangles lie near a point or a rectangle of the ground. Build takes the padded
 * bounds of each triangle, lays a grid over all of them, and lists each triangle in every bin its
 * bounds touch. The queries pick bins through the same Column and Row and then check the bounds. A
 * query before Build, or after building from nothing, gives an empty list.
 */
#include "world/terrain/TriangleBins.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds grow by this much (and a share of the coordinates' size) so that rounding in the exact
// tests can never pass just outside them.
constexpr float kPadding = 1e-3f;
constexpr float kRelativePadding = 1e-5f;

}  // namespace

void TriangleBins::Build(const std::vector<Vec3>& corners) {
    const std::size_t count = corners.size() / 3;
    bounds.assign(count, {});
    bins.clear();
    columns = rows = 0;
    if (count == 0) {
        return;
    }
    Bounds all = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (std::size_t t = 0; t < count; ++t) {
        Bounds b = {corners[3 * t].x, corners[3 * t].y, corners[3 * t].x, corners[3 * t].y};
        for (int k = 1; k < 3; ++k) {
            const Vec3 p = corners[3 * t + k];
            b = {std::min(b.minX, p.x), std::min(b.minY, p.y), std::max(b.maxX, p.x), std::max(b.maxY, p.y)};
        }
        // At a largest coordinate of 2000 the padding is 0.001 + 0.02 = 0.021.
        const float pad = kPadding + kRelativePadding * std::max({std::fabs(b.minX), std::fabs(b.maxX),
                                                                  std::fabs(b.minY), std::fabs(b.maxY)});
        b = {b.minX - pad, b.minY - pad, b.maxX + pad, b.maxY + pad};
        bounds[t] = b;
        all = {std::min(all.minX, b.minX), std::min(all.minY, b.minY), std::max(all.maxX, b.maxX),
               std::max(all.maxY, b.maxY)};
    }
    // 10000 triangles give 100 by 100 bins, about one triangle each if none spanned several.
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(count))), 1, 1024);
    columns = rows = side;
    originX = all.minX;
    originY = all.minY;
    binWidth = std::max((all.maxX - all.minX) / static_cast<float>(columns), 1e-6f);
    binDepth = std::max((all.maxY - all.minY) / static_cast<float>(rows), 1e-6f);
    bins.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), {});
    for (std::size_t t = 0; t < count; ++t) {
        const Bounds& b = bounds[t];
        for (int row = Row(b.minY); row <= Row(b.maxY); ++row) {
            for (int column = Column(b.minX); column <= Column(b.maxX); ++column) {
                bins[static_cast<std::size_t>(row * columns + column)].push_back(static_cast<int>(t));
            }
        }
    }
}

int TriangleBins::Column(float x) const {
    const float at = std::floor((x - originX) / binWidth);
    // Anything off the grid lands in a border bin. The clamp comes before the cast because
    // converting a float outside int's range is undefined.
    return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(columns - 1)));
}

int TriangleBins::Row(float y) const {
    const float at = std::floor((y - originY) / binDepth);
    return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(rows - 1)));
}

void TriangleBins::AtPoint(float x, float y, std::vector<int>& out) const {
    out.clear();
    // The negated test also turns away NaN. Points past the far sides fall into the last bins and
    // fail the bounds test below.
    if (bins.empty() || !(x >= originX && y >= originY)) {
        return;
    }
    for (int t : bins[static_cast<std::size_t>(Row(y) * columns + Column(x))]) {
        const Bounds& b = bounds[static_cast<std::size_t>(t)];
        if (x >= b.minX && x <= b.maxX && y >= b.minY && y <= b.maxY) {
            out.push_back(t);
        }
    }
}

void TriangleBins::InRect(float x0, float y0, float x1, float y1, std::vector<int>& out) const {
    out.clear();
    if (bins.empty()) {
        return;
    }
    for (int row = Row(y0); row <= Row(y1); ++row) {
        for (int column = Column(x0); column <= Column(x1); ++column) {
            for (int t : bins[static_cast<std::size_t>(row * columns + column)]) {
                const Bounds& b = bounds[static_cast<std::size_t>(t)];
                if (b.minX <= x1 && b.maxX >= x0 && b.minY <= y1 && b.maxY >= y0) {
                    out.push_back(t);
                }
            }
        }
    }
    // A triangle that spans bins is met once per bin: 3, 7, 2, 7 becomes 2, 3, 7. AtPoint needs no
    // such step, as it reads one bin, filled in ascending order.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
