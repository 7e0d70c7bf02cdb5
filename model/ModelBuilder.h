#pragma once

#include "model/MeshRecord.h"

class Bone;

// Makes the bone tree of a model description: pool bones with their rest poses, meshes uploaded
// into device buffers (write-only when asked) and shared between the bones that name the same mesh.
// strict: a buffer that cannot be made fails the build (the bones made are returned to the pool);
// otherwise that chunk stays without it. Null without a root.
Bone* BuildBoneTree(const ModelDescription& model, bool writeOnly, bool strict);

// The description of a bone tree as the binary cache stores it: every bone (borrowed ones too) with
// its mesh read back. False when a mesh cannot be read back.
bool DescribeBoneTree(Bone* root, ModelDescription& model);
