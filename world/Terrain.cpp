#include "world/Terrain.h"

float Terrain::SampleAttribute(float /*x*/, float /*y*/) const { return groundAttribute; }

bool Terrain::RaycastFast(Vec3 origin, Vec3 direction, Vec3& hit) const {
    if (direction.z >= 0.0f || origin.z < groundHeight) {
        return false;
    }
    const float t = (groundHeight - origin.z) / direction.z;
    hit = {origin.x + direction.x * t, origin.y + direction.y * t, groundHeight};
    return hit.x >= minX && hit.x <= maxX && hit.y >= minY && hit.y <= maxY;
}

void Terrain::Update(float /*dt*/) {}
