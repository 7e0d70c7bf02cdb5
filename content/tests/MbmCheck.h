#pragma once

#include "content/models/Geometry.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace content_tests {

// An independent reader of the text model format, strict where the game's reader is lenient:
// it reports every fault it sees instead of skipping, so a generated model that passes loads
// cleanly in the game.
struct CheckedChunk {
    std::string texture;
    std::vector<std::array<float, 8>> vertices;
    std::vector<int> indices;
};

struct CheckedMesh {
    std::string name;
    std::vector<CheckedChunk> chunks;
};

struct CheckedBone {
    std::string name;
    std::string mesh;
    std::vector<std::string> children;
    std::string parent;
    content::V3 position;
    content::M3 rotation;
};

struct CheckedModel {
    float randomId = 0.0f;
    std::vector<CheckedMesh> meshes;
    std::vector<CheckedBone> bones;
    std::string root;
    std::vector<std::string> faults;

    const CheckedBone* Bone(const std::string& name) const;
    const CheckedMesh* Mesh(const std::string& name) const;
    // The bone's rotation and position in model space at rest.
    void World(const std::string& bone, content::M3& rotation, content::V3& position) const;
};

CheckedModel CheckMbm(const std::string& text);

// Zero-area triangles in a mesh (the game's normal tools divide by the area).
int DegenerateTriangles(const CheckedMesh& mesh);

}  // namespace content_tests
