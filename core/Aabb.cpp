/*
 * Builds the smallest box around a triangle from the minimum and maximum of each coordinate.
 */
#include "core/Aabb.h"

#include <algorithm>

Aabb Aabb::FromTriangle(Vec3 p0, Vec3 p1, Vec3 p2) {
    return {{std::min({p0.x, p1.x, p2.x}), std::min({p0.y, p1.y, p2.y}), std::min({p0.z, p1.z, p2.z})},
            {std::max({p0.x, p1.x, p2.x}), std::max({p0.y, p1.y, p2.y}), std::max({p0.z, p1.z, p2.z})}};
}
