/*
 * Files item spheres by ground cell in one sorted array instead of a table of cells, so empty
 * cells cost nothing. Build sorts the entries by x, y and index and notes where each x begins;
 * Near binary-searches first those columns, then the rows within each. Height plays no part, so
 * the result is only a list of candidates.
 */
#include "physics/PickupGrid.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Far-out cells share the outermost one; clamping keeps neighbours neighbours, and at this size the
// division's rounding stays far below a cell.
constexpr double OutermostCell = 1e12;

}  // namespace

// Floor, not truncation, sends -0.1 to cell -1, so cell 0 is no wider than the others.
int64_t PickupGrid::CellOf(float coordinate) const {
    return static_cast<int64_t>(
        std::clamp(std::floor(static_cast<double>(coordinate) / cellSize), -OutermostCell, OutermostCell));
}

void PickupGrid::Build(const std::vector<Sphere>& items, float reach) {
    // A little wider than the reach, so that rounding never puts an item in reach two cells away.
    constexpr double Margin = 1.01;
    // A reach of 2.5 gives cells of 2.525: a point at 2.6 lies in cell 1 and an item at 5.1 in
    // cell 2, a neighbour. The minimum keeps a zero reach from dividing by zero.
    cellSize = std::isfinite(reach) ? std::max(static_cast<double>(reach) * Margin, 0.001) : OutermostCell;
    count = static_cast<int>(items.size());
    entries.clear();
    unfiled.clear();
    for (int i = 0; i < count; ++i) {
        const Sphere& item = items[static_cast<std::size_t>(i)];
        // A NaN would pass through the clamp and has no integer cell.
        if (Finite(item.center) && std::isfinite(item.radius)) {
            entries.push_back({CellOf(item.center.x), CellOf(item.center.y), i});
        } else {
            unfiled.push_back(i);
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return std::tie(a.x, a.y, a.index) < std::tie(b.x, b.y, b.index); });
    columns.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i == 0 || entries[i].x != entries[i - 1].x) {
            columns.push_back({entries[i].x, static_cast<std::ptrdiff_t>(i)});
        }
    }
    // This closing column ends Near's loop without a bounds check and gives the last real column
    // its end.
    columns.push_back({std::numeric_limits<int64_t>::max(), static_cast<std::ptrdiff_t>(entries.size())});
}

void PickupGrid::Near(Vec3 point, std::vector<int>& out) const {
    out.clear();
    if (!Finite(point)) {
        for (int i = 0; i < count; ++i) {
            out.push_back(i);
        }
        return;
    }
    const int64_t cx = CellOf(point.x);
    const int64_t cy = CellOf(point.y);
    auto column =
        std::lower_bound(columns.begin(), columns.end(), cx - 1, [](const Column& c, int64_t x) { return c.x < x; });
    for (; column->x <= cx + 1; ++column) {
        const auto end = entries.begin() + std::next(column)->begin;
        auto entry = std::lower_bound(entries.begin() + column->begin, end, cy - 1,
                                      [](const Entry& e, int64_t y) { return e.y < y; });
        for (; entry != end && entry->y <= cy + 1; ++entry) {
            out.push_back(entry->index);
        }
    }
    out.insert(out.end(), unfiled.begin(), unfiled.end());
    // Matches arrive in cell order with the unfiled last; sorting restores index order.
    std::sort(out.begin(), out.end());
}
