#pragma once

// The collision cache readers take their files from the game's collision folder: each fuzzer
// process works in its own folder in /dev/shm with that folder inside, removed when it ends. The
// process changes its working folder there, so corpus folders must be given as absolute paths (as
// scripts/fuzz does).
#include "fuzz/FuzzFiles.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "model/MeshChunk.h"
#include "model/Model.h"
#include "physics/collision/BlockPool.h"
#include "physics/collision/ModelCollision.h"
#include "world/terrain/TerrainCollision.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace CollisionFuzz {

// The caches the readers rebuild are written beside the inputs: the whole folder goes.
inline void RemoveFolders() {
    std::error_code ignored;
    std::filesystem::remove_all(FuzzFiles::NativeFolder(), ignored);
}

// Once per process: the folders, the working folder and the pools.
inline void Prepare() {
    static const bool prepared = [] {
        const std::string root = FuzzFiles::NativeFolder();
        mkdir(root.c_str(), 0700);
        mkdir((root + "/gen").c_str(), 0700);
        mkdir((root + "/gen/data").c_str(), 0700);
        mkdir((root + "/gen/data/collision").c_str(), 0700);
        if (chdir(root.c_str()) != 0) std::abort();
        std::atexit(&RemoveFolders);
        CreateCollisionPools();
        return true;
    }();
    (void)prepared;
}

// A model with an empty root and one frame whose mesh is a single triangle named "lid".
inline void BuildTriangleModel(Model& model) {
    model.CreateEmpty(false);
    model.Data()->RandomID = 0.25f;
    Bone* frame = NewBone();
    frame->name = "Lid";
    MeshData* data = frame->mesh.Data();
    data->name = "lid";
    data->chunks.resize(1);
    data->collisionPoints = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    data->collisionIndices = {0, 1, 2};
    model.Root()->AddChild(frame);
}

// Writes the input as the cache file, attaches a one-triangle model's collision under the collision
// name (which reads that file) and hands the attached collision to probe.
template <typename Probe>
void AttachReading(const std::string& file, const std::string& name, const uint8_t* data, std::size_t size,
                   Probe probe) {
    Prepare();
    FuzzFiles::Write("gen/data/collision/" + file, data, size);
    Model model;
    BuildTriangleModel(model);
    ModelCollision collision;
    const float modelId = 0.25f;
    if (collision.Attach(model, name, &modelId)) {
        probe(collision);
    }
}

// What the game does next with a radius read from a cache: the wheel step, dropped items and the
// wall slide ask the land for the triangles within it. A land of 32 by 32 units in cells of 2.
inline void QueryLand(Vec3 centre, float radius) {
    static const TerrainCollision& land = [] {
        static TerrainCollision grid;
        std::vector<Vec3> points;
        std::vector<uint16_t> indices;
        constexpr int n = 16;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j)
                points.push_back({2.0f * static_cast<float>(j), 2.0f * static_cast<float>(i), 0});
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const auto a = static_cast<uint16_t>(i * (n + 1) + j), b = static_cast<uint16_t>(a + 1),
                           c = static_cast<uint16_t>(a + n + 1), d = static_cast<uint16_t>(c + 1);
                indices.insert(indices.end(), {a, b, c, c, b, d});
            }
        }
        grid.Build(points, indices, "fuzzland", 0, 0, 32, 32);
        return std::cref(grid);
    }();
    for (float scale : {1.0f, 0.5f, 2.0f}) {
        CellList near;
        land.TrianglesNear(centre.x, centre.y, radius * scale, near);
    }
}

}  // namespace CollisionFuzz
