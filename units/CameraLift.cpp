#include "units/CameraLift.h"

#include "world/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

namespace {

// The game's projection: the near plane 1 ahead of the eye and a vertical field of view of pi/4;
// its width is taken for a screen as wide as 16:9, which covers the 4:3 ones.
constexpr float Near = 1.0f;
constexpr float HalfHeight = 0.41421356f;  // tan(pi/8)
constexpr float HalfWidth = HalfHeight * 16.0f / 9.0f;
// What the near plane keeps between itself and the land.
constexpr float Clearance = 0.1f;

float LandHeight(const Terrain& land, float x, float y) {
    float height = 0.0f;
    return land.GroundAt(x, y, height, nullptr, nullptr) ? height : land.HeightAt(x, y);
}

}  // namespace

Vec3 LiftAboveLand(const Terrain& land, Vec3 eye, Vec3 target) {
    if (!land.HasGrids()) {
        return eye;
    }
    float lift = LandHeight(land, eye.x, eye.y) - eye.z;
    const Vec3 forward = (target - eye).Normalized();
    Vec3 right = Vec3::Cross(forward, {0.0f, 0.0f, 1.0f});
    // Looking straight up or down, any level axis serves.
    right = right.Length() > 0.0f ? right.Normalized() : Vec3{1.0f, 0.0f, 0.0f};
    const Vec3 up = Vec3::Cross(right, forward);
    // The near plane's corners, the middles of its edges and its centre.
    for (int across = -1; across <= 1; ++across) {
        for (int down = -1; down <= 1; ++down) {
            const Vec3 p = eye + forward * Near + right * (HalfWidth * static_cast<float>(across)) +
                           up * (HalfHeight * static_cast<float>(down));
            lift = std::max(lift, LandHeight(land, p.x, p.y) + Clearance - p.z);
        }
    }
    eye.z += std::max(lift, 0.0f);
    return eye;
}
