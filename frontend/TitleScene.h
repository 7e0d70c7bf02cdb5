#pragma once

#include "core/Vec3.h"

class Soldier;
class World;

// The title's live scene: the title level with the soldier the camera circles, and where the
// camera stands at each moment of its circle.
namespace TitleScene {

constexpr float OrbitSpeed = 0.6f;  // radians per second
constexpr const char* Level = "data\\levels\\title.txt";

struct View {
    Vec3 eye;
    Vec3 target;
};

// Loads the title level into the world and creates the circled soldier, whom it returns.
Soldier* Load(World& world);
// The camera's wanted place and target at the orbit angle around the soldier standing at p.
View OrbitView(Vec3 p, float angle);

}  // namespace TitleScene
