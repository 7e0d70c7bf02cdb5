#pragma once

#include "model/MeshRecord.h"

// Merges the chunk's vertices that are equal byte for byte and remaps its indices.
void WeldGeometry(ChunkGeometry& chunk);

// The mesh's collision lists: the positions and triangles of all chunks in order (each chunk's
// indices offset by the positions before it), welded. Left empty when the chunks hold 65536 or more
// positions together, which 16-bit indices cannot address.
void BuildCollisionLists(MeshRecord& mesh);

// The farthest a vertex may lie from its model's origin on any axis: the collision and the physics
// square coordinates and multiply them with each other, which beyond this overflows a float and
// leaves bodies at positions that are no numbers.
constexpr float FarthestVertex = 1e18f;

// True when every vertex position and collision point of the model is a number within
// FarthestVertex on each axis.
bool VerticesWithinReach(const ModelDescription& model);

// True when every bone of the tree from the root lies, through its parents' places and rotations,
// where a number within FarthestVertex of the model's origin on each axis places it: the physics
// takes a vehicle's wheels and a soldier's joints from the bones' places as it takes vertices.
bool BonesWithinReach(const ModelDescription& model);
