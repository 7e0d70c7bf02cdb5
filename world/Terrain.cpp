/*
 * Answers ground queries from one level plane bounded by a rectangle. Raycast adds the plane's
 * upward normal to the result of RaycastFast, and GroundAt looks up a single ground point.
 */
#include "world/Terrain.h"

float Terrain::SampleAttribute(float /*x*/, float /*y*/) const { return groundAttribute; }

bool Terrain::RaycastFast(Vec3 origin, Vec3 direction, Vec3& hit) const {
    if (direction.z >= 0.0f || origin.z < groundHeight) {
        return false;
    }
    // From z 10 with direction z -2 onto ground 0, t is 5. The test above keeps out a level
    // direction, which would divide by zero.
    const float t = (groundHeight - origin.z) / direction.z;
    hit = {origin.x + direction.x * t, origin.y + direction.y * t, groundHeight};
    return hit.x >= minX && hit.x <= maxX && hit.y >= minY && hit.y <= maxY;
}

bool Terrain::GroundAt(float x, float y, float& height, Vec3* normal, int* /*triangleEntry*/) const {
    // The strict comparisons make the default zero bounds count as unloaded; the inclusive tests
    // after them would accept the point 0, 0.
    const bool loaded = minX < maxX && minY < maxY;
    if (!loaded || x < minX || x > maxX || y < minY || y > maxY) {
        return false;
    }
    height = groundHeight;
    if (normal) {
        *normal = {0.0f, 0.0f, 1.0f};
    }
    return true;
}

bool Terrain::Raycast(const Ray& ray, Vec3& point, Vec3& normal, bool /*fast*/, int /*flag*/) const {
    normal = {0.0f, 0.0f, 1.0f};
    return RaycastFast(ray.origin, ray.direction, point);
}

void Terrain::CollectSegmentShapes(std::vector<CollisionShape*>& /*shapes*/) const {}

void Terrain::Update(float /*dt*/) {}
