#pragma once

#include "world/terrain/TerrainVertex.h"

#include <cstdint>
#include <string>
#include <vector>

class Mesh;
struct ChunkGeometry;

// A terrain triangle list held in memory while the terrain is built.
struct TerrainGeometry {
    std::vector<TerrainVertex> vertices;
    std::vector<uint16_t> indices;
};

// Merges each vertex into the last earlier kept vertex within 0.0012 in each position coordinate,
// 0.005 in each normal component and less than 0.005 in the attribute; the indices follow.
void WeldTerrainVertices(const std::vector<TerrainVertex>& vertices, const std::vector<uint32_t>& indices,
                         std::vector<TerrainVertex>& outVertices, std::vector<uint32_t>& outIndices);

// The land chunk (position, normal, two texture coordinates: 32 bytes) as terrain vertices, the
// texture v dropped, welded when asked. False when the chunk has another layout.
bool PrepareLandGeometry(const ChunkGeometry& chunk, bool weld, TerrainGeometry& out);

// A mesh of one chunk with readable buffers holding the geometry, and its collision lists. False
// when the buffers cannot be made.
bool MakeTerrainMesh(Mesh& mesh, const std::string& name, const TerrainGeometry& geometry);
