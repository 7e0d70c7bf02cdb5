/*
 * Groups mesh parts so that a frame binds a set of textures and buffers once and then draws the
 * visible bones that use it. Add walks a bone tree and files each part into the first batch with
 * the same four resource records, and Draw goes through the batches with a matrix upload per
 * instance. The batches keep raw pointers, so a bone must leave through Forget or Clear before it
 * is freed.
 */
#include "scene/RenderPool.h"

#include "model/Bone.h"
#include "model/MeshChunk.h"
#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/RenderStates.h"
#include "render/ShaderProgram.h"

#include <algorithm>

namespace {

// A part with an empty vertex or index buffer joins nothing, not even a batch that is just as
// empty, so it gets a batch of its own.
bool Joins(const RenderBatch& batch, const MeshChunk& part) {
    return batch.colourTexture.GetRecord() == part.colourTexture.GetRecord() &&
           batch.bumpTexture.GetRecord() == part.bumpTexture.GetRecord() && !part.vertexBuffer.IsEmpty() &&
           !part.indexBuffer.IsEmpty() && batch.vertexBuffer.GetRecord() == part.vertexBuffer.GetRecord() &&
           batch.indexBuffer.GetRecord() == part.indexBuffer.GetRecord();
}

}  // namespace

void RenderPool::Add(Bone* bone) {
    for (Bone* child : bone->children) {
        Add(child);
    }
    AddParts(bone);
}

void RenderPool::AddParts(Bone* bone) {
    std::vector<MeshChunk> parts;
    bone->mesh.CollectChunks(parts);
    for (const MeshChunk& part : parts) {
        auto batch = std::find_if(batches.begin(), batches.end(), [&](const RenderBatch& b) { return Joins(b, part); });
        if (batch != batches.end()) {
            batch->instances.push_back(bone);
            continue;
        }
        batches.push_back({part.colourTexture, part.bumpTexture, part.vertexBuffer, part.indexBuffer, {bone}});
    }
}

void RenderPool::Draw() const {
    for (const RenderBatch& batch : batches) {
        batch.vertexBuffer.Bind();
        batch.indexBuffer.Bind();
        if (!batch.colourTexture.IsEmpty()) {
            batch.colourTexture.Bind(0);
        }
        if (!batch.bumpTexture.IsEmpty()) {
            batch.bumpTexture.Bind(1);
        }
        // Three indices make a triangle: 36 indices draw 12.
        const uint32_t triangles = batch.indexBuffer.Count() / 3;
        for (Bone* bone : batch.instances) {
            // Visibility is read at draw time, so hiding a bone needs no refill.
            if (!bone->visible) {
                continue;
            }
            Graphics::SetWorldMatrix(bone->WorldMatrix());
            ShaderProgram::UploadMatrices();
            Graphics::DrawIndexedTriangles(triangles);
        }
    }
}

void RenderPool::Clear() {
    batches.clear();
    batches.shrink_to_fit();
}

void RenderPool::Forget(Bone* bone) {
    std::vector<Bone*> gone;
    bone->CollectDescendants(gone);
    gone.push_back(bone);
    for (RenderBatch& batch : batches) {
        auto& instances = batch.instances;
        instances.erase(std::remove_if(instances.begin(), instances.end(),
                                       [&](Bone* b) { return std::find(gone.begin(), gone.end(), b) != gone.end(); }),
                        instances.end());
    }
}
