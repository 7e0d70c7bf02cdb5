#pragma once

#include <string>

class Bone;

// What a model read yields: the root of a new bone tree and the file's "RandomID".
struct MbmOutput {
    Bone* root = nullptr;
    float RandomID = 0.0f;  // left as it was when the file has no leading "RandomID"
};

namespace MbmLoader {

// Reads a text model, or its binary cache under "gen\\" while the cache's RandomID equals the
// file's. A text read links the bones, binds meshes by name, welds every mesh when asked, builds the
// collision lists and writes the cache for the next run. keyFlag keeps the cache path's buffers
// readable. False, with every bone made returned to the pool, when the file cannot be opened or is
// damaged, or has no bones.
bool Load(const std::string& path, bool keyFlag, MbmOutput& output, bool weld);

// True for the four soldier bodies, whose normals are smoothed as they are read (exact paths).
bool IsSmoothedBody(const std::string& path);

}  // namespace MbmLoader
