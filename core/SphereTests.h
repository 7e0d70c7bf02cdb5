#pragma once

#include "core/OrientedBox.h"
#include "core/Plane.h"
#include "core/Ray.h"
#include "core/Segment.h"
#include "core/Sphere.h"

// Lines, rays and segments against spheres, and spheres against spheres, planes and boxes.
// An origin outside the sphere reports the entry point; one inside (or on it) the exit point.
// Optional outputs may be null. Touching counts as a hit throughout.

bool IntersectLineSphere(const Ray& ray, const Sphere& sphere, Vec3* point, float* t = nullptr);
bool TestLineSphere(const Ray& ray, const Sphere& sphere);
bool IntersectRaySphere(const Ray& ray, const Sphere& sphere, Vec3* point, float* t = nullptr);
bool TestRaySphere(const Ray& ray, const Sphere& sphere);
// The point is written before the length check: a hit beyond the end returns false with the point
// already overwritten.
bool IntersectSegmentSphere(const Segment& segment, const Sphere& sphere, Vec3* point, float* t = nullptr);
bool TestSegmentSphere(const Segment& segment, const Sphere& sphere);
bool TestSphereSphere(const Sphere& a, const Sphere& b);
// The circle where the sphere cuts the (unit-normal) plane; depth = radius - distance to the plane.
bool IntersectSpherePlane(const Sphere& sphere, const Plane& plane, Vec3* center, float* radius,
                          float* depth = nullptr);
bool TestSphereBox(const OrientedBox& box, const Sphere& sphere);
// Contact data of a sphere against a box: the push direction, the half extent (or the length of the
// summed signed axes at an edge or corner) and a depth measured with it; see the physics step.
bool ContactSphereBox(const OrientedBox& box, const Sphere& sphere, Vec3* normal, float* length, float* depth);
