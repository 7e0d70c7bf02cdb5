/*
 * Draws a bone tree children first; a hidden bone skips only its own mesh, as its children were
 * already visited.
 */
#include "model/Bone.h"

#include "render/Graphics.h"
#include "render/ShaderProgram.h"

void Bone::Draw(bool recursive, bool force) {
    if (recursive) {
        for (Bone* child : children) {
            child->Draw(true, force);
        }
    }
    if ((visible || force) && mesh.ChunkCount() > 0) {
        Graphics::SetWorldMatrix(WorldMatrix());
        ShaderProgram::UploadMatrices();
        mesh.Draw(true);
    }
}
