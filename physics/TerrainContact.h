#pragma once

#include "core/OrientedBox.h"
#include "core/Sphere.h"

class LandNear;
class TerrainCollision;
struct RigidBody;

// A loose item's box against the land triangles within the sphere's radius around its x and y:
// each triangle the box reaches through pushes the body out along the triangle's normal, then
// rebounds it, or lets it rest once the rebound would be slower than one step of gravity.
void BoxTerrainContact(LandNear& near, const TerrainCollision& land, const Sphere& sphere, OrientedBox box, float h,
                       RigidBody& body);
