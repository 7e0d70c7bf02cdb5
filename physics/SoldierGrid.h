#pragma once

#include "core/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class Soldier;

// The soldiers of a frame filed by the horizontal cell of their contact centre, the cells as wide as
// the longest sideways reach of any pair, so that every soldier a contact can touch is in the nine
// cells around a centre.
class SoldierGrid {
public:
    // A slow frame's contacts meet soldiers where their spheres stand now, and the grid files them so
    // (SphereNow); a faster frame's where its contact centre puts them (ContactCentre).
    void Build(const std::vector<Soldier*>& soldiers, bool slowFrame);
    // Files the soldier at the index again after it moved.
    void Refile(std::size_t index);
    // The indices from `from` on filed in the cells around the frame's step from `start` to `centre`
    // (the nine around the centre for a step within a cell), in increasing order, with the index of
    // `extra` when it is filed there too.
    void Near(Vec3 start, Vec3 centre, std::size_t from, const Soldier* extra, std::vector<std::size_t>& out) const;
    const std::vector<Soldier*>& Soldiers() const { return soldiers; }

    // The list a contact fills with Near, kept for its room from soldier to soldier.
    std::vector<std::size_t> nearby;

private:
    // Notes the cell of the soldier at the index and returns its key.
    uint64_t File(std::size_t index);
    // Keeps the longest step of the frame any soldier has taken, as filed.
    void NoteStep(const Soldier& soldier);
    static uint64_t Key(int64_t x, int64_t y) {
        return (static_cast<uint64_t>(x) << 32) ^ (static_cast<uint64_t>(y) & 0xffffffffu);
    }

    std::vector<Soldier*> soldiers;
    std::vector<uint64_t> keys;
    // Each soldier's cell, by index, for asks that span more cells than there are soldiers.
    std::vector<std::pair<int64_t, int64_t>> cellAt;
    // Emptied rather than dropped from frame to frame, so that their lists keep their room.
    std::unordered_map<uint64_t, std::vector<std::size_t>> cells;
    // Each soldier with its index, by soldier.
    std::vector<std::pair<const Soldier*, std::size_t>> indexOf;
    float cellSize = 1.0f;
    float longestStep = 0.0f;
    bool slow = false;
};

// The centre a soldier's contacts are tested with: its collision centre moved by this frame's motion
// unless its collision already follows it.
Vec3 ContactCentre(const Soldier& soldier);
