#include "units/CameraLift.h"

#include "world/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

namespace {

// The game's projection (near 1, a field of view of pi/4, 4:3) puts the near plane's corners
// within this distance of the eye; land closer than that below the eye would cut the view.
constexpr float NearReach = 1.25f;
constexpr int AroundSamples = 8;
constexpr float FullTurn = 6.2831853f;

float LandHeight(const Terrain& land, float x, float y) {
    float height = 0.0f;
    return land.GroundAt(x, y, height, nullptr, nullptr) ? height : land.HeightAt(x, y);
}

}  // namespace

Vec3 LiftAboveLand(const Terrain& land, Vec3 eye) {
    if (!land.HasGrids()) {
        return eye;
    }
    float highest = LandHeight(land, eye.x, eye.y);
    for (int i = 0; i < AroundSamples; ++i) {
        const float angle = FullTurn * static_cast<float>(i) / AroundSamples;
        highest = std::max(highest,
                           LandHeight(land, eye.x + std::cos(angle) * NearReach, eye.y + std::sin(angle) * NearReach));
    }
    eye.z = std::max(eye.z, highest + NearReach);
    return eye;
}
