#pragma once

#include "core/OrientedBox.h"
#include "core/Ray.h"
#include "core/Segment.h"
#include "core/Sphere.h"
#include "physics/collision/HitRecord.h"

#include <vector>

struct BoxTreeNode;
struct CollisionShape;
class Terrain;

// The single-shape questions are CollisionShape::IntersectSegment, IntersectRay and IntersectLine.

// The triangle-level descent from a box node: leaves test their triangles, inner nodes try their
// children nearest first by where the query enters their boxes.
bool DescendSegment(const Segment& segment, CollisionShape& shape, BoxTreeNode* node, RayHit& hit);
bool DescendRay(const Ray& ray, CollisionShape& shape, BoxTreeNode* node, RayHit& hit, bool skipBackFaces);
bool DescendLine(const Ray& line, CollisionShape& shape, BoxTreeNode* node, RayHit& hit);

// The first shape of the array hit at triangle level, in array order (not the nearest).
bool IntersectSegmentShapes(const Segment& segment, const std::vector<CollisionShape*>& shapes, RayHit& hit);
bool IntersectLineShapes(const Ray& line, const std::vector<CollisionShape*>& shapes, RayHit& hit);

// Sphere overlap, and with boxes the root boxes too.
bool TestShapeShape(CollisionShape& a, CollisionShape& b, bool withBoxes);
// On overlap with the root box: the box's nearest face normal at the sphere's centre, and the box's
// centre as the point.
bool TestSphereShape(const Sphere& sphere, CollisionShape& shape, RayHit& hit);

// Where a sphere that moved from previousCentre reaches into the box, for pushing it back out; one
// already within the box's reach goes out by the nearest face not turned up.
bool SphereBoxContact(const OrientedBox& box, const Sphere& sphere, Vec3 previousCentre, Vec3& contact, Vec3& normal,
                      float& depth);
// The ground under a ray, for the world's ray query.
bool TerrainRayHit(const Ray& ray, const Terrain& terrain, RayHit& hit, int flag);
// The ground under a segment, for the world's segment query.
bool TerrainSegmentHit(const Segment& segment, const Terrain& terrain, RayHit& hit);

// Level 0 of a segment against a sphere: an end inside the sphere hits where the segment crosses
// it, or at the end itself; the normal points from the centre to the point.
bool SegmentSphereHit(const Segment& segment, const Sphere& sphere, RayHit& hit);
bool EndInsideSphere(const Segment& segment, const Sphere& sphere);

// Writes the normal from the centre to the hit point when found; returns found.
bool SphereEntryHit(bool found, Vec3 centre, RayHit& hit);

// The unit vector from a centre to a point; zero when they coincide.
Vec3 OutwardNormal(Vec3 centre, Vec3 point);
