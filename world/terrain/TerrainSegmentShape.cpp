/*
 * Answers ray queries through the segment's triangle tree, leaving point and normal untouched on a
 * miss or an invalid shape.
 */
#include "world/terrain/TerrainSegmentShape.h"

bool TerrainSegmentShape::IntersectRay(const Ray& ray, Vec3& point, Vec3& normal, bool skipBackFaces,
                                       float reach) const {
    TriangleTree::Hit hit;
    if (!valid || !tree.IntersectRay(ray, skipBackFaces, reach, hit)) {
        return false;
    }
    point = hit.point;
    normal = hit.normal;
    return true;
}
