#pragma once

#include "core/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Soldier;

// The soldiers of a frame filed by the horizontal cell of their contact centre, the cells as wide as
// the longest sideways reach of any pair, so that every soldier a contact can touch is in the nine
// cells around a centre. A step of a pair may carry one soldier through the other only when one of
// them steps at least half as far as that takes: a soldier of such a long step is filed in every cell
// its way crosses. In a faster frame long steps are few, and a soldier of a short step is filed only
// where he stands: one that asks along a long step looks as much farther around it for him. In a slow
// frame most soldiers step far, and every soldier is filed along his way, however short, so that one
// asking along a step need look only at the cells around it.
class SoldierGrid {
public:
    // A slow frame's contacts meet soldiers where their spheres stand now, and the grid files them so
    // (SphereNow); a faster frame's where its contact centre puts them (ContactCentre).
    void Build(const std::vector<Soldier*>& soldiers, bool slowFrame);
    // Files the soldier at the index again after it moved.
    void Refile(std::size_t index);
    // The indices from `from` on filed in the cells around the frame's step from `start` to `centre`
    // (the nine around the centre for a step within a cell), in increasing order, with the index of
    // `extra`.
    void Near(Vec3 start, Vec3 centre, std::size_t from, const Soldier* extra, std::vector<std::size_t>& out) const;
    const std::vector<Soldier*>& Soldiers() const { return soldiers; }

    // The list a contact fills with Near, kept for its room from soldier to soldier.
    std::vector<std::size_t> nearby;

private:
    // The cells a soldier is filed in: that of its contact centre, and after a step filed along its way
    // every cell its way crossed from where it began.
    struct CellBox {
        int64_t x0 = 0;
        int64_t y0 = 0;
        int64_t x1 = 0;
        int64_t y1 = 0;
        bool operator==(const CellBox& other) const {
            return x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1;
        }
        bool Overlaps(const CellBox& other) const {
            return x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 && other.y0 <= y1;
        }
        double Count() const { return static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1); }
    };

    // The cells of the soldier at the index now.
    CellBox WayOf(std::size_t index) const;
    // Lists the soldier at the index in the cells of its box, or among the wide ones: at the end of
    // each list when it is `last` of those listed so far.
    void Enter(std::size_t index, bool last);
    void Leave(std::size_t index);
    static uint64_t Key(int64_t x, int64_t y) {
        return (static_cast<uint64_t>(x) << 32) ^ (static_cast<uint64_t>(y) & 0xffffffffu);
    }
    bool AlongWay(float stepX, float stepY) const { return stepX * stepX + stepY * stepY >= alongFrom * alongFrom; }

    std::vector<Soldier*> soldiers;
    std::vector<CellBox> boxes;
    // Emptied rather than dropped from frame to frame, so that their lists keep their room.
    std::unordered_map<uint64_t, std::vector<std::size_t>> cells;
    // Soldiers whose way crosses more cells than there are soldiers, looked at by every ask.
    std::vector<std::size_t> wide;
    float cellSize = 1.0f;
    // The shortest step filed along its way: in a faster frame half the shortest pair step that may
    // carry one soldier through another (a pair of shorter steps never does), in a slow frame none.
    float alongFrom = 0.0f;
    bool slow = false;
};

// The centre a soldier's contacts are tested with: its collision centre moved by this frame's motion
// unless its collision already follows it.
Vec3 ContactCentre(const Soldier& soldier);
