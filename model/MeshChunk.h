#pragma once

#include "core/Vec3.h"
#include "render/IndexBuffer.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

// One drawable part of a mesh; copies share all four resources.
struct MeshChunk {
    VertexBuffer vertexBuffer;
    IndexBuffer indexBuffer;  // 16-bit indices, a triangle list
    Texture colourTexture;    // stage 0
    Texture bumpTexture;      // stage 1
};

// The record that Mesh handles share.
struct MeshData {
    int32_t refCount = 1;
    std::string name;
    std::vector<MeshChunk> chunks;
    std::vector<Vec3> collisionPoints;
    std::vector<uint16_t> collisionIndices;  // three per triangle
};
