/*
 * Sets up the title level with one soldier and works out a camera circling him at a fixed height
 * and distance.
 */
#include "frontend/TitleScene.h"

#include "world/World.h"

#include <cmath>

namespace {
constexpr float OrbitRadius = 4.2f;
}  // namespace

namespace TitleScene {

Soldier* Load(World& world) {
    world.LoadLevel(Level, 255);
    return world.CreateSoldier(3, 0, {0, 0, 50}, 0.0f);
}

View OrbitView(Vec3 p, float angle) {
    // With p at the origin and angle 0, the eye is at (4.2, 0, 0.8).
    return {{p.x + OrbitRadius * std::cos(angle), p.y + OrbitRadius * std::sin(angle), p.z + 0.8f},
            {p.x, p.y, p.z + 1.45f}};
}

}  // namespace TitleScene
