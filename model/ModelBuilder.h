#pragma once

#include "model/Mesh.h"
#include "model/MeshRecord.h"

class Bone;

// Makes the bone tree of a model description: pool bones with their rest poses, meshes uploaded
// into device buffers and shared between the bones that name the same mesh. Null without a root, or
// when a strict upload fails (nothing is then left behind).
Bone* BuildBoneTree(const ModelDescription& model, const MeshUpload& upload);

// The description of a bone tree as the binary cache stores it: every bone (borrowed ones too) with
// its mesh read back. False when a mesh cannot be read back.
bool DescribeBoneTree(Bone* root, ModelDescription& model);
