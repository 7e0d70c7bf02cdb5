#pragma once

#include "model/ChunkGeometry.h"

#include <vector>

// Normal tools over chunks held in memory. They read the position at the start of each vertex and
// write the normal right after it, stepping by the chunk's own stride; a chunk whose stride holds no
// position and normal is left alone. Every index must name an existing vertex (the readers check).
// A zero-length normal (a degenerate triangle, a vertex at the centroid) is written as (0, 0, 0).

// Flat triangle normals: each triangle writes (P1 - P0) x (P2 - P0), normalised, to its three
// vertices, so a shared vertex keeps the normal of the last triangle that uses it.
void FaceNormals(ChunkGeometry& chunk);
// FaceNormals, then every group of vertices whose positions lie within SmoothingTolerance of the
// group's first vertex (in each of x, y and z) takes the normalised sum of the group's normals.
// Groups are found through a spatial hash; the result equals the plain scan over all vertices.
void SmoothNormals(ChunkGeometry& chunk);
// Every normal points from the mean of all positions through the vertex.
void NormalsFromCentroid(ChunkGeometry& chunk);

constexpr float SmoothingTolerance = 0.00001f;
