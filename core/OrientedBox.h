#pragma once

#include "core/Vec3.h"

// A box with orthonormal axes; halfExtent[i] is measured along axis[i].
struct OrientedBox {
    Vec3 center;
    Vec3 axis[3];
    float halfExtent[3];

    // The outward axis of the face whose slab p lies farthest out in (relative to the half
    // extent); ties go to the later axis. The contact normal of a hit on a box.
    static Vec3 NearestFaceNormal(const OrientedBox& box, Vec3 p);
    // True when p lies within every half-length along its axis; the faces count as inside.
    static bool ContainsPoint(const OrientedBox& box, Vec3 p);
};
