#pragma once

#include "core/Matrix3.h"
#include "core/Vec3.h"

class ModelCollision;
struct CollisionNode;

// The debug sphere ("data\\particles\\sphere.mbm", a unit sphere, with the "scale" shader) and
// box ("data\\models\\misc\\boxcol.mbm", a unit cube, with "scalexyz"), loaded on first use and
// kept until ReleaseCollisionDebugViews. A view whose model or shader did not load draws nothing.
void DrawDebugSphere(Vec3 centre, float radius, const float colour[4]);
// size: the edge lengths along the three columns of axes.
void DrawDebugBox(Vec3 centre, const Matrix3& axes, Vec3 size, const float colour[4]);
// Must run before the bone pool and the device go.
void ReleaseCollisionDebugViews();

// Every node's root box, children before their parent; every node's sphere.
void DrawTreeBoxes(const CollisionNode& node);
void DrawTreeSpheres(const CollisionNode& node);

// The scene's debug shapes of a collision tree, or of a loose piece's detached subtree, as the
// console's "sphere" and "box" switches ask; boxes are brought to the current frames first.
void DrawSwitchedCollisionShapes(ModelCollision& collision);
void DrawSwitchedCollisionShapes(CollisionNode& piece);
