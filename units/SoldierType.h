#pragma once

#include <string>
#include <vector>

// One row of "data\\stats\\soldiers.txt": 0 machine gun, 1 rocket, 2 flame, 3 sword, 4 grenade.
struct SoldierType {
    static constexpr int LimbCount = 5;

    std::string name;
    std::string modelPath;    // "data\\models\\characters\\" + the column
    float maxHealth = 0.0f;   // at set-up, and what regeneration returns to
    float speed = 0.0f;       // the running speed stays within 0..3 times this
    float jumpHeight = 0.0f;  // take-off speed sqrt(2 * 9.8 * gravity scale * height)
    int reserved = 0;
    // Head, right upper arm, right lower arm, left upper arm, left lower arm; not in the file.
    float limbHealth[LimbCount] = {50.0f, 50.0f, 25.0f, 50.0f, 25.0f};
};

extern std::vector<SoldierType> SoldierTypes;

// Appends the file's rows; false when the file does not open. A health not above 0 reads as 100 and
// a negative jump height as 0, each told in the error log.
bool LoadSoldierStats(const std::string& path);
// The row, or null outside the table.
const SoldierType* GetSoldierType(int index);

// The row's jump height and speed as a soldier uses them: an edited table may hold any number, and a
// take-off speed or a run beyond a float's range leaves the soldier and the camera at no position. A
// value beyond the reach of any land is held there, and the error log tells of it once.
float JumpHeightInUse(const SoldierType& row);
float SpeedInUse(const SoldierType& row);
