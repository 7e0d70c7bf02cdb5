#pragma once

#include "units/Soldier.h"
#include "world/World.h"

#include <algorithm>
#include <functional>
#include <vector>

// Counts the soldiers of a world that fall during its updates. The living are noted before a frame and
// looked for after it: a body rebuilt from scrap during the frame joins the living, or another side,
// so the number alive after a frame says nothing about how many fell in it.
class FallenCount {
public:
    void BeforeFrame(const World& world) {
        living.clear();
        for (const Soldier* soldier : world.soldiers) {
            if (soldier->health > 0.0f) {
                living.push_back(soldier);
            }
        }
    }

    // How many of those noted before the frame are dead or gone now; added to the total.
    int AfterFrame(const World& world) {
        std::vector<const Soldier*> stillLiving;
        for (const Soldier* soldier : world.soldiers) {
            if (soldier->health > 0.0f) {
                stillLiving.push_back(soldier);
            }
        }
        std::sort(stillLiving.begin(), stillLiving.end(), std::less<>());
        // Only addresses are compared: a soldier removed from the world may be freed memory.
        const auto fallen = std::count_if(living.begin(), living.end(), [&](const Soldier* noted) {
            return !std::binary_search(stillLiving.begin(), stillLiving.end(), noted, std::less<>());
        });
        total += static_cast<int>(fallen);
        return static_cast<int>(fallen);
    }

    int Total() const { return total; }

private:
    std::vector<const Soldier*> living;
    int total = 0;
};
