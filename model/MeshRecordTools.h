#pragma once

#include "model/MeshRecord.h"

// Merges the chunk's vertices that are equal byte for byte and remaps its indices.
void WeldGeometry(ChunkGeometry& chunk);

// The mesh's collision lists: the positions and triangles of all chunks in order (each chunk's
// indices offset by the positions before it), welded. Left empty when the chunks hold 65536 or more
// positions together, which 16-bit indices cannot address.
void BuildCollisionLists(MeshRecord& mesh);
