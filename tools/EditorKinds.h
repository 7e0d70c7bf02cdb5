#pragma once

#include <string>

// What the level editor places, chosen by the text of its kind list.
enum EditorObjectKind {
    PlaceSoldier = 0,
    PlaceGeneric = 1,
    PlaceVehicle = 2,
    PlaceTerrain = 3,
    PlaceGrenade = 4,
    PlaceWeapon = 5,
    PlaceGoal = 6,
    PlaceWater = 7,
    PlaceGrass = 8,
    PlaceTree = 9,
    PlaceFlag = 10,
    PlaceControlPoint = 11
};

// The kind named by the text, or -1 for a text that names none.
int ObjectKindFromText(const std::string& text);
// The soldier type of a soldier list entry (the name of the type's weapon); 0 for any other text.
int SoldierTypeFromText(const std::string& text);
