/*
 * Gathers vertex positions and normals from a model's meshes. CollectVertexNormals walks the bones
 * and locks each chunk's buffer, then AppendVertexNormals decodes the raw bytes using the offsets
 * that OffsetOf derives from the format. Results are added to out, which is never cleared here.
 */
#include "tools/VertexNormals.h"

#include "model/Bone.h"
#include "model/MeshChunk.h"
#include "model/Model.h"
#include "render/VertexBuffer.h"
#include "render/VertexFormat.h"

#include <cstring>

namespace {

// The byte offset of the first three-float element of that use; -1 when there is none.
int32_t OffsetOf(const VertexFormat& format, VertexUsage usage) {
    // Elements are taken as packed in order: a Float3 position followed by a Float3 normal puts
    // the normal at byte 12.
    int32_t offset = 0;
    for (const VertexElement& element : format.Elements()) {
        if (element.usage == usage && element.type == VertexElementType::Float3) return offset;
        offset += VertexFormat::ElementSize(element.type);
    }
    return -1;
}

Vec3 ReadVec3(const uint8_t* at) {
    float xyz[3];
    // Copied because a vertex's bytes need not be aligned for float access.
    std::memcpy(xyz, at, sizeof xyz);
    return {xyz[0], xyz[1], xyz[2]};
}

// Leaves out e[3], e[7] and e[11], the translation, since a normal is a direction. The result is
// not normalized, so a scale in m changes its length.
Vec3 Turn(const Matrix4& m, Vec3 v) {
    const float* e = m.m;
    return {e[0] * v.x + e[1] * v.y + e[2] * v.z, e[4] * v.x + e[5] * v.y + e[6] * v.z,
            e[8] * v.x + e[9] * v.y + e[10] * v.z};
}

}  // namespace

void AppendVertexNormals(const uint8_t* vertices, int32_t count, int32_t stride, const VertexFormat& format,
                         const Matrix4& m, std::vector<PointNormal>& out) {
    const int32_t position = OffsetOf(format, VertexUsage::Position);
    const int32_t normal = OffsetOf(format, VertexUsage::Normal);
    const int32_t vec3Size = static_cast<int32_t>(3 * sizeof(float));
    // Both elements must fit inside one stride, or the last vertex would be read past its end:
    // offsets 0 and 12 need at least 24 bytes.
    if (!vertices || position < 0 || normal < 0 || stride < position + vec3Size || stride < normal + vec3Size) return;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* vertex = vertices + static_cast<std::size_t>(i) * static_cast<std::size_t>(stride);
        out.push_back({Matrix4::TransformPoint(m, ReadVec3(vertex + position)), Turn(m, ReadVec3(vertex + normal))});
    }
}

void CollectVertexNormals(Model& model, std::vector<PointNormal>& out) {
    Bone* root = model.Root();
    if (!root) return;
    std::vector<Bone*> bones;
    root->CollectDescendants(bones);
    for (Bone* bone : bones) {
        const Matrix4 m = bone->WorldMatrix();
        std::vector<MeshChunk> chunks;
        bone->mesh.CollectChunks(chunks);
        for (const MeshChunk& chunk : chunks) {
            const VertexBuffer& buffer = chunk.vertexBuffer;
            // Held until the end of this pass, so data stays valid while the vertices are read;
            // continue releases it too.
            VertexBufferLock lock(buffer, false);
            void* data = nullptr;
            if (!lock.GetData(data) || !buffer.GetRecord()) continue;
            AppendVertexNormals(static_cast<const uint8_t*>(data), buffer.Count(), buffer.GetRecord()->stride,
                                buffer.GetFormat(), m, out);
        }
    }
}
