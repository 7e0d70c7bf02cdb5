/*
 * Turns the texts of the editor's lists into numbers by their position in a table.
 */
#include "tools/EditorKinds.h"

#include <iterator>

namespace {

// The order must match EditorObjectKind, since the index is returned as the kind: "Terrain" at
// index 3 is PlaceTerrain.
const char* const KindNames[] = {"Soldier", "Generic", "Vehicle", "Terrain", "Grenade", "Weapon",
                                 "Goal",    "Water",   "Grass",   "Tree",    "Flag",    "ControlPoint"};

const char* const SoldierWeapons[] = {"Machine Gun", "Rocket Launcher", "Flame Thrower", "Sword", "Grenade Launcher"};

// The match is exact, including case.
int IndexOf(const std::string& text, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        if (text == names[i]) return i;
    }
    return -1;
}

}  // namespace

int ObjectKindFromText(const std::string& text) {
    return IndexOf(text, KindNames, static_cast<int>(std::size(KindNames)));
}

int SoldierTypeFromText(const std::string& text) {
    const int type = IndexOf(text, SoldierWeapons, static_cast<int>(std::size(SoldierWeapons)));
    return type < 0 ? 0 : type;
}
