#pragma once

#include "core/Vec3.h"

#include <string>

class VisibilityUpdater;
class World;

// Placeholder terrain, filled in when the terrain is built: a flat ground at groundHeight over the
// rectangle of the bounds, of one ground attribute everywhere. Load only keeps the name; the bounds
// stay empty until the real terrain reads its land model.
class Terrain {
public:
    explicit Terrain(World* owner) : world(owner) {}

    void Load(const std::string& modelPath) { name = modelPath; }
    // The ground attribute (the land model's u) at a ground point.
    float SampleAttribute(float x, float y) const;
    // The nearest hit of the ray with the ground; false on a miss.
    bool RaycastFast(Vec3 origin, Vec3 direction, Vec3& hit) const;
    void Update(float dt);
    void SetVisibility(VisibilityUpdater* updater) { visibility = updater; }

    World* world;
    VisibilityUpdater* visibility = nullptr;
    std::string name;
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    float groundHeight = 0.0f;
    float groundAttribute = 0.0f;
};
