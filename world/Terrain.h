#pragma once

#include "core/Ray.h"
#include "core/Vec3.h"

#include <string>
#include <vector>

struct CollisionShape;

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
    // The ground under a ground point: the flat height and an upward normal inside the bounds of a
    // loaded terrain.
    bool GroundAt(float x, float y, float& height, Vec3* normal, int* triangleEntry = nullptr) const;
    // The ray against the ground, with the ground's normal at the hit.
    bool Raycast(const Ray& ray, Vec3& point, Vec3& normal, bool fast, int flag) const;
    // The flat ground has no segment shapes.
    void CollectSegmentShapes(std::vector<CollisionShape*>& shapes) const;
    void Update(float dt);
    void SetVisibility(VisibilityUpdater* updater) { visibility = updater; }

    World* world;
    VisibilityUpdater* visibility = nullptr;
    std::string name;
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    float groundHeight = 0.0f;
    float groundAttribute = 0.0f;
};
