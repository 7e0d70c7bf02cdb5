#include "physics/SoldierGrid.h"

#include "physics/SoldierContact.h"
#include "units/Soldier.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Soldiers spread over this many cells for each of them leave too many empty cells behind.
constexpr std::size_t CellsKeptPerSoldier = 4;
// A run at the longest frame the game steps crosses fewer cells (some 7); a longer step is a soldier
// placed anew, and only the cells around where it stands are asked for.
constexpr int64_t MaxStepCells = 16;

// The cell number along one axis. A coordinate far beyond any land (or not a number) takes a far
// cell of its own side instead of an integer the cell number cannot hold. Asked thousands of times a
// frame: rounded down by hand, cheaper than std::floor and a clamp.
int64_t CellOf(float coordinate, float cellSize) {
    constexpr double kFar = 1e12;
    const double cell = static_cast<double>(coordinate) / cellSize;
    if (!(std::fabs(cell) < kFar)) {
        return static_cast<int64_t>(cell < 0.0 ? -kFar : kFar);
    }
    // The integer part, one less below zero.
    const int64_t whole = static_cast<int64_t>(cell);
    return static_cast<double>(whole) > cell ? whole - 1 : whole;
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
    wide.clear();
    boxes.assign(soldiers.size(), CellBox{});
    float largest = 0.0f;
    float smallest = std::numeric_limits<float>::max();
    for (const Soldier* soldier : soldiers) {
        largest = std::max(largest, soldier->collision.radius);
        smallest = std::min(smallest, soldier->collision.radius);
    }
    alongFrom = slow ? 0.0f : 0.5f * ShortestPassingStep(2.0f * smallest * SoldierSideReach, slow);
    // A little wider than the reach, so that rounding never puts a pair in reach two cells apart.
    constexpr float Margin = 1.01f;
    cellSize = std::max(2.0f * largest * SoldierSideReach * Margin, 0.001f);
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        boxes[i] = WayOf(i);
        Enter(i, true);
    }
}

void SoldierGrid::Refile(std::size_t index) {
    const CellBox box = WayOf(index);
    if (box == boxes[index]) {
        return;
    }
    Leave(index);
    boxes[index] = box;
    Enter(index, false);
}

SoldierGrid::CellBox SoldierGrid::WayOf(std::size_t index) const {
    const Soldier& soldier = *soldiers[index];
    const Vec3 centre = slow ? SphereNow(soldier) : ContactCentre(soldier);
    const Vec3 step = slow ? SphereStep(soldier, centre) : SoldierStep(soldier);
    const int64_t x = CellOf(centre.x, cellSize);
    const int64_t y = CellOf(centre.y, cellSize);
    if (!AlongWay(step.x, step.y)) {
        return {x, y, x, y};
    }
    const int64_t fromX = CellOf(centre.x - step.x, cellSize);
    const int64_t fromY = CellOf(centre.y - step.y, cellSize);
    return {std::min(x, fromX), std::min(y, fromY), std::max(x, fromX), std::max(y, fromY)};
}

void SoldierGrid::Enter(std::size_t index, bool last) {
    const CellBox& box = boxes[index];
    const auto enter = [index, last](std::vector<std::size_t>& list) {
        list.insert(last ? list.end() : std::lower_bound(list.begin(), list.end(), index), index);
    };
    if (box.Count() > static_cast<double>(soldiers.size())) {
        enter(wide);
        return;
    }
    for (int64_t x = box.x0; x <= box.x1; ++x) {
        for (int64_t y = box.y0; y <= box.y1; ++y) {
            enter(cells[Key(x, y)]);
        }
    }
}

void SoldierGrid::Leave(std::size_t index) {
    const CellBox& box = boxes[index];
    if (box.Count() > static_cast<double>(soldiers.size())) {
        wide.erase(std::find(wide.begin(), wide.end(), index));
        return;
    }
    for (int64_t x = box.x0; x <= box.x1; ++x) {
        for (int64_t y = box.y0; y <= box.y1; ++y) {
            std::vector<std::size_t>& cell = cells[Key(x, y)];
            cell.erase(std::find(cell.begin(), cell.end(), index));
        }
    }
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
    // Along a long step, a soldier of a short step it may go through, filed where he stands, has
    // stepped as far again from there.
    const bool longWay = AlongWay(centre.x - start.x, centre.y - start.y);
    const int64_t margin = 1 + (longWay ? static_cast<int64_t>(std::ceil(alongFrom / cellSize)) : 0);
    const CellBox asked = {std::min(sx, cx) - margin, std::min(sy, cy) - margin, std::max(sx, cx) + margin,
                           std::max(sy, cy) + margin};
    // Soldiers of almost no reach make cells so small that a step spans more cells than there are
    // soldiers: then each soldier's own cells are looked at instead.
    if (asked.Count() > static_cast<double>(soldiers.size())) {
        for (std::size_t index = from; index < soldiers.size(); ++index) {
            if (boxes[index].Overlaps(asked)) {
                out.push_back(index);
            }
        }
    } else {
        for (int64_t x = asked.x0; x <= asked.x1; ++x) {
            for (int64_t y = asked.y0; y <= asked.y1; ++y) {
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
        for (std::size_t index : wide) {
            if (index >= from && boxes[index].Overlaps(asked)) {
                out.push_back(index);
            }
        }
    }
    if (extra) {
        // Looked for from the end, so that a soldier listed twice goes by his last index.
        for (std::size_t index = soldiers.size(); index-- > from;) {
            if (soldiers[index] == extra) {
                out.push_back(index);
                break;
            }
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
