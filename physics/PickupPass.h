#pragma once

#include "physics/PickupGrid.h"

#include <vector>

// The loose items filed once for a stretch of play in which none of them moves (the soldiers'
// thinks), so that each soldier's pickup query looks only at the cells around him. Items may still
// come and go: a list that differs from the one filed is filed again at its next query.
class PickupPass {
public:
    // The soldiers' pickup spheres are at most this wide; a wider query asks every item.
    static constexpr float QueryReach = 2.5f;

    // One world list as filed: its items in order, and their spheres by cell.
    struct FiledList {
        bool filed = false;  // in this pass
        std::vector<const void*> items;
        PickupGrid grid;
    };

    // Opens the pass for the scope's life.
    class Scope {
    public:
        explicit Scope(PickupPass& pass) : pass(pass) { pass.open = true; }
        ~Scope() {
            pass.open = false;
            for (FiledList& list : pass.lists) {
                list.filed = false;
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        PickupPass& pass;
    };

    bool IsOpen() const { return open; }
    // The filing of list 0 (grenades), 1 (weapons) or 2 (pieces).
    FiledList& List(int kind) { return lists[kind]; }
    std::vector<int>& Candidates() { return candidates; }

private:
    bool open = false;
    FiledList lists[3];
    std::vector<int> candidates;
};
