#pragma once

#include <string>
#include <vector>

// One row of "data\\stats\\projectiles.txt", a projectile kind: a weapon's shots are of its own kind
// 0 to 6 and a thrown grenade is kind 7.
struct ProjectileType {
    static constexpr int GrenadeKind = 7;

    std::string name;
    std::string iconPath;      // "data\\ui\\" + the column, or the column itself when it starts with '0'
    std::string modelPath;     // "data\\models\\projectiles\\" + the column
    float mass = 0.0f;         // divides the drag force
    float flameSpread = 0.0f;  // growth of a flame's hit radius per second of its age
    float thrust = 0.0f;       // acceleration along the flight
    float drag = 0.0f;
    float restitution = 0.0f;   // kept by a bouncing grenade
    float gravityScale = 0.0f;  // multiple of 9.8 pulling down
};

extern std::vector<ProjectileType> ProjectileTypes;

// Appends the file's rows; false when the file does not open. A negative thrust, drag or gravity
// reads as 0, and a row with drag but no mass is given one, since the mass divides the drag; each is
// told in the error log.
bool LoadProjectileStats(const std::string& path);
// The row, or null outside the table.
const ProjectileType* GetProjectileType(int index);
// The icon of a kind; "" outside the table.
std::string GetProjectileTypeIcon(int kind);
// The acceleration along a flight: at most the reach of any land a second; a thrust held is told in
// the error log.
float ThrustInUse(const ProjectileType& row);
// The drag, at most the reach of any land, and the gravity's multiple, pulling at most that reach a
// second, each held told in the error log.
float DragInUse(const ProjectileType& row);
float GravityScaleInUse(const ProjectileType& row);
