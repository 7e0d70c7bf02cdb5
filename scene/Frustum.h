#pragma once

#include "core/Matrix4.h"
#include "core/Plane.h"
#include "core/Sphere.h"

#include <array>

// Four side planes, then the far plane; normals point into the frustum. There is no near plane.
using PlaneSet = std::array<Plane, 5>;

// The frustum seen from eye towards target: the side planes of the projection (in the device's
// layout, as Matrix4::Perspective builds it) times the view, and a far plane facing back at
// farDistance along the view direction from farOrigin.
PlaneSet BuildFrustumPlanes(const Matrix4& projection, Vec3 eye, Vec3 target, Vec3 up, Vec3 farOrigin,
                            float farDistance);
// True as soon as the point is not in front of one plane (a point on a plane is outside).
bool PointOutside(const PlaneSet& planes, Vec3 point);
// 1 outside (wholly behind one plane), -1 crossing at least one plane, 0 inside.
int SphereSide(const PlaneSet& planes, const Sphere& sphere);
