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

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace CollisionFuzz
