#pragma once

#include "core/Vec3.h"

#include <string>

class EditorPicking;
class World;

// What the editor's menu has chosen for the next object it places.
struct PlacementChoices {
    int objectKind = 0;
    int soldierType = 0;
    int team = 0;
    int vehicleType = 1;
    int goalMinimum = 1;
    int weaponType = 1;
    float areaDensity = 0.0f;
    std::string genericModelPath;
    std::string terrainModelPath;
};

// Places one object of the chosen kind at the point. A placed object is selected so that it follows
// the cursor; a placed goal or area becomes the current one, being placed. A team the world cannot
// hold or a weapon type that is not a weapon places nothing; false then.
bool PlaceObject(World& world, EditorPicking& picking, const PlacementChoices& choices, Vec3 point);
