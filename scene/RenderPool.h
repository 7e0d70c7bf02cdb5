#pragma once

#include "scene/RenderBatch.h"

#include <vector>

class Bone;

// The mesh parts of many bones filed by the resources they are drawn with, so that each set of
// buffers and textures is bound once per frame. Filled under the pool lock; drawn on the main
// thread with the shader the caller bound.
class RenderPool {
public:
    // Files the bone's descendants, then the bone's own mesh parts. bone must not be null.
    void Add(Bone* bone);
    // Every instance whose bone is visible, batch by batch.
    void Draw() const;
    void Clear();
    // Takes the bone and its descendants out of every batch; batches left empty stay.
    void Forget(Bone* bone);

    const std::vector<RenderBatch>& Batches() const { return batches; }

private:
    void AddParts(Bone* bone);

    std::vector<RenderBatch> batches;
};
