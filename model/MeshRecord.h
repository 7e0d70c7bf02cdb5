#pragma once

#include "core/Matrix3.h"
#include "core/Vec3.h"
#include "model/ChunkGeometry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A mesh and a bone as the model files describe them, held in memory between reading a file and
// making the bone tree, and between reading a tree back and writing the binary cache.

struct ChunkTexture {
    std::string name;  // the path the texture is loaded from; empty for none
    bool mipmaps = true;
};

struct ChunkRecord {
    ChunkTexture colour;
    ChunkTexture bump;
    ChunkGeometry geometry;
};

struct MeshRecord {
    std::string name;
    std::vector<ChunkRecord> chunks;
    std::vector<Vec3> collisionPoints;
    std::vector<uint16_t> collisionIndices;  // three per triangle, into collisionPoints
};

struct NodeRecord {
    uint32_t id = 0;
    std::string name;
    std::string meshName;
    std::vector<std::string> childNames;
    Vec3 position = {0, 0, 0};
    Matrix3 rotation = Matrix3::Identity();  // the bone's local rotation
};

// The most bones a model may have. Game models have a dozen or so; the bound keeps the walks of a
// bone tree, which recurse once per level, within any thread's stack.
constexpr std::size_t MaxModelBones = 1024;

// A whole model: the meshes, the nodes with their links, and the one root.
struct ModelDescription {
    struct Node {
        NodeRecord record;
        int mesh = -1;              // index into meshes, or -1: the bone gets its own empty mesh
        std::vector<int> children;  // indices into nodes, in child order
    };
    std::vector<MeshRecord> meshes;
    std::vector<Node> nodes;
    int root = -1;  // -1: no bones
};
