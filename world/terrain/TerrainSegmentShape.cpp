#include "world/terrain/TerrainSegmentShape.h"

#include "core/TriangleTests.h"

bool TerrainSegmentShape::IntersectRay(const Ray& ray, Vec3& point, Vec3& normal, bool skipBackFaces) const {
    if (!valid) {
        return false;
    }
    float nearest = 0.0f;
    bool hit = false;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 v0 = points[indices[i]], v1 = points[indices[i + 1]], v2 = points[indices[i + 2]];
        const Vec3 cross = Vec3::Cross(v1 - v0, v2 - v0);
        // The unit normal's back-face test (dot > -1e-5) without its square root: most triangles miss.
        if (skipBackFaces) {
            const float facing = Vec3::Dot(cross, ray.direction);
            if (facing >= 0.0f || facing * facing < 1e-10f * Vec3::Dot(cross, cross)) {
                continue;
            }
        }
        Vec3 at;
        float t;
        if (IntersectRayTriangle(ray, v0, v1, v2, &at, &t) && (!hit || t < nearest)) {
            nearest = t;
            point = at;
            normal = cross.Normalized();
            hit = true;
        }
    }
    return hit;
}
