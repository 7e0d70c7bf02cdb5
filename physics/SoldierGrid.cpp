#include "physics/SoldierGrid.h"

#include "physics/SoldierContact.h"
#include "units/Soldier.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

// Soldiers spread over this many cells for each of them leave too many empty cells behind.
constexpr std::size_t CellsKeptPerSoldier = 4;
// A run at the longest frame the game steps crosses fewer cells (some 7); a longer step is a soldier
// placed anew, and only the cells around where it stands are asked for.
constexpr int64_t MaxStepCells = 16;

using Filed = std::pair<const Soldier*, std::size_t>;

bool BySoldierThenIndex(const Filed& a, const Filed& b) {
    return a.first == b.first ? a.second < b.second : std::less<const Soldier*>()(a.first, b.first);
}

// The cell number along one axis. A coordinate far beyond any land (or not a number) takes a far
// cell of its own side instead of an integer the cell number cannot hold.
int64_t CellOf(float coordinate, float cellSize) {
    constexpr double kFar = 1e12;
    const double cell = std::floor(static_cast<double>(coordinate) / cellSize);
    return static_cast<int64_t>(std::isnan(cell) ? kFar : std::clamp(cell, -kFar, kFar));
}

}  // namespace

Vec3 ContactCentre(const Soldier& soldier) {
    const Vec3 motion = soldier.body.position - soldier.body.previousPosition;
    return soldier.body.collisionCurrent ? soldier.collision.centre : soldier.collision.centre + motion;
}

void SoldierGrid::Build(const std::vector<Soldier*>& list, bool slowFrame) {
    soldiers = list;
    slow = slowFrame;
    if (cells.size() > CellsKeptPerSoldier * soldiers.size()) {
        cells.clear();
    }
    for (auto& cell : cells) {
        cell.second.clear();
    }
    indexOf.clear();
    keys.assign(soldiers.size(), 0);
    cellAt.assign(soldiers.size(), {0, 0});
    longestStep = 0.0f;
    float largest = 0.0f;
    for (const Soldier* soldier : soldiers) {
        largest = std::max(largest, soldier->collision.radius);
    }
    // A little wider than the reach, so that rounding never puts a pair in reach two cells apart.
    constexpr float Margin = 1.01f;
    cellSize = std::max(2.0f * largest * SoldierSideReach * Margin, 0.001f);
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        indexOf.emplace_back(soldiers[i], i);
        NoteStep(*soldiers[i]);
        keys[i] = File(i);
        cells[keys[i]].push_back(i);
    }
    std::sort(indexOf.begin(), indexOf.end(), BySoldierThenIndex);
}

void SoldierGrid::NoteStep(const Soldier& soldier) {
    const Vec3 step = slow ? SphereStep(soldier) : SoldierStep(soldier);
    longestStep = std::max(longestStep, std::sqrt(step.x * step.x + step.y * step.y));
}

void SoldierGrid::Refile(std::size_t index) {
    NoteStep(*soldiers[index]);
    const uint64_t key = File(index);
    if (key == keys[index]) {
        return;
    }
    std::vector<std::size_t>& old = cells[keys[index]];
    old.erase(std::find(old.begin(), old.end(), index));
    std::vector<std::size_t>& cell = cells[key];
    cell.insert(std::lower_bound(cell.begin(), cell.end(), index), index);
    keys[index] = key;
}

uint64_t SoldierGrid::File(std::size_t index) {
    const Vec3 centre = slow ? SphereNow(*soldiers[index]) : ContactCentre(*soldiers[index]);
    cellAt[index] = {CellOf(centre.x, cellSize), CellOf(centre.y, cellSize)};
    return Key(cellAt[index].first, cellAt[index].second);
}

void SoldierGrid::Near(Vec3 start, Vec3 centre, std::size_t from, const Soldier* extra,
                       std::vector<std::size_t>& out) const {
    out.clear();
    const int64_t cx = CellOf(centre.x, cellSize);
    const int64_t cy = CellOf(centre.y, cellSize);
    int64_t sx = CellOf(start.x, cellSize);
    int64_t sy = CellOf(start.y, cellSize);
    if (std::max(std::abs(sx - cx), std::abs(sy - cy)) > MaxStepCells) {
        sx = cx;
        sy = cy;
    }
    // A soldier in reach along the way may have stepped as far again from where it is filed.
    const auto margin = 1 + static_cast<int64_t>(std::ceil(longestStep / cellSize));
    const int64_t x0 = std::min(sx, cx) - margin;
    const int64_t x1 = std::max(sx, cx) + margin;
    const int64_t y0 = std::min(sy, cy) - margin;
    const int64_t y1 = std::max(sy, cy) + margin;
    // Soldiers of almost no reach make cells so small that a step spans more cells than there are
    // soldiers: then each soldier's own cell is looked at instead.
    if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) > static_cast<double>(soldiers.size())) {
        for (std::size_t index = from; index < soldiers.size(); ++index) {
            const auto [x, y] = cellAt[index];
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1) {
                out.push_back(index);
            }
        }
    } else {
        for (int64_t x = x0; x <= x1; ++x) {
            for (int64_t y = y0; y <= y1; ++y) {
                const auto cell = cells.find(Key(x, y));
                if (cell == cells.end()) {
                    continue;
                }
                for (std::size_t index : cell->second) {
                    if (index >= from) {
                        out.push_back(index);
                    }
                }
            }
        }
    }
    if (extra) {
        // A soldier listed twice goes by his last index.
        const Filed last = {extra, std::numeric_limits<std::size_t>::max()};
        const auto after = std::upper_bound(indexOf.begin(), indexOf.end(), last, BySoldierThenIndex);
        if (after != indexOf.begin() && std::prev(after)->first == extra && std::prev(after)->second >= from) {
            out.push_back(std::prev(after)->second);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
