#pragma once

#include "model/ChunkGeometry.h"

struct MeshChunk;

// Moves a chunk's vertices and indices between its device buffers and memory.

// False when a buffer is write-only or its lock yields no data; a chunk without a buffer reads as
// empty.
bool ReadChunkGeometry(const MeshChunk& chunk, ChunkGeometry& out);
// Replaces the chunk's buffers with new ones holding the geometry (none where it is empty). False
// when a buffer cannot be made or filled.
bool UploadChunkGeometry(MeshChunk& chunk, const ChunkGeometry& geometry, bool writeOnly);
