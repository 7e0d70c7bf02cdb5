#pragma once

#include "render/IndexBuffer.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

#include <vector>

class Bone;

// The instances drawn with one binding of the same four resources; the handles share the mesh
// parts' records.
struct RenderBatch {
    Texture colourTexture;
    Texture bumpTexture;
    VertexBuffer vertexBuffer;
    IndexBuffer indexBuffer;
    std::vector<Bone*> instances;  // not owned
};
