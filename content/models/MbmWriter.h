#pragma once

#include "content/models/Geometry.h"
#include "content/models/MeshBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace content {

class Output;

struct MbmChunk {
    std::string texture;  // file name beside the model; empty for none
    MeshBuilder geometry;
};

struct MbmMesh {
    std::string name;
    std::vector<MbmChunk> chunks;
};

struct MbmBone {
    std::string name;
    std::string mesh;  // empty for a bone without a mesh
    std::vector<std::string> children;
    V3 position;  // relative to the parent
    M3 rotation;  // relative to the parent
};

// A model in the game's text format: meshes, then bones; the first bone added is the root.
struct MbmModel {
    std::vector<MbmMesh> meshes;
    std::vector<MbmBone> bones;

    MbmMesh& AddMesh(const std::string& name);
    // Adds a bone under `parent` (empty for the root) and returns it.
    MbmBone& AddBone(const std::string& name, const std::string& parent, V3 position, M3 rotation = {});
    // One bone carrying one single-chunk mesh of the same name.
    MbmBone& AddPart(const std::string& name, const std::string& parent, V3 position, M3 rotation,
                     const std::string& texture, const MeshBuilder& geometry);
};

// The file text. RandomID is derived from everything after it, so any change to a model gives a
// new value, which is what invalidates the game's binary cache of that model.
std::string MbmText(const MbmModel& model);
bool WriteModel(Output& output, std::string_view gamePath, const MbmModel& model);

}  // namespace content
