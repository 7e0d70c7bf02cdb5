#pragma once

#include "core/Vec3.h"
#include "render/VertexFormat.h"

// One vertex of every terrain mesh, also the record of the terrain cache file. The attribute is the
// land model's texture u: it tells the kind of ground (grass, trees, bare).
struct TerrainVertex {
    Vec3 position;
    Vec3 normal;
    float attribute;
};
static_assert(sizeof(TerrainVertex) == 28, "the cache file stores 28-byte vertices");

// Float3 position, Float3 normal, Float1 texture coordinate.
inline VertexFormat TerrainVertexFormat() {
    return {{VertexElementType::Float3, VertexUsage::Position},
            {VertexElementType::Float3, VertexUsage::Normal},
            {VertexElementType::Float1, VertexUsage::TexCoord}};
}
