/*
 * Tests points against a box by projecting their offset from the centre onto the box axes; the
 * axes must have unit length for those projections to compare with the half extents.
 */
#include "core/OrientedBox.h"

#include <cmath>

bool OrientedBox::ContainsPoint(const OrientedBox& box, Vec3 p) {
    const Vec3 offset = p - box.center;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(Vec3::Dot(box.axis[i], offset)) > box.halfExtent[i]) {
            return false;
        }
    }
    return true;
}

Vec3 OrientedBox::NearestFaceNormal(const OrientedBox& box, Vec3 p) {
    const Vec3 offset = p - box.center;
    float along[3];
    float ratio[3];
    for (int i = 0; i < 3; ++i) {
        along[i] = Vec3::Dot(box.axis[i], offset);
        // Dividing by the half extent compares faces fairly: offsets 0.9 and 2 against half
        // extents 1 and 4 give 0.9 and 0.5, so the first axis wins.
        ratio[i] = std::fabs(along[i]) / box.halfExtent[i];
    }
    int k = 2;
    if (ratio[0] > ratio[1] && ratio[0] > ratio[2]) {
        k = 0;
    } else if (ratio[1] > ratio[2]) {
        k = 1;
    }
    return along[k] < 0.0f ? -box.axis[k] : box.axis[k];
}
