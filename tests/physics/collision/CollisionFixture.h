#pragma once

#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "model/MeshChunk.h"
#include "model/Model.h"
#include "physics/collision/BlockPool.h"
#include "physics/collision/CollisionData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A mesh with one (empty) chunk, so that it counts as drawable, and the collision triangles.
inline void FillMesh(Mesh& mesh, const std::string& name, const std::vector<Vec3>& points,
                     const std::vector<uint16_t>& indices) {
    MeshData* data = mesh.Data();
    data->name = name;
    data->chunks.resize(1);
    data->collisionPoints = points;
    data->collisionIndices = indices;
}

// A closed box of twelve triangles around centre with the half extents.
inline void FillBox(Mesh& mesh, const std::string& name, Vec3 centre, Vec3 half) {
    std::vector<Vec3> points;
    for (int i = 0; i < 8; ++i) {
        points.push_back({centre.x + ((i & 1) ? half.x : -half.x), centre.y + ((i & 2) ? half.y : -half.y),
                          centre.z + ((i & 4) ? half.z : -half.z)});
    }
    // Outward winding.
    const std::vector<uint16_t> indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                           2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    FillMesh(mesh, name, points, indices);
}

// Runs each test in a fresh game folder with an empty collision cache folder, and checks that the
// test gave back every pool block and cache record it took.
class CollisionTest : public testing::Test {
protected:
    CollisionTest() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        previous = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() / ("kexo-collision-" + std::to_string(stamp));
        std::filesystem::create_directories(folder / "gen" / "data" / "collision");
        std::filesystem::current_path(folder);
        CreateCollisionPools();
    }
    // Runs after the derived fixtures' members are gone.
    ~CollisionTest() override {
        EXPECT_EQ(BoxPool()->ChunkCount() * BlockPool::BlocksPerChunk, BoxPool()->FreeBlocks());
        EXPECT_EQ(NodePool()->ChunkCount() * BlockPool::BlocksPerChunk, NodePool()->FreeBlocks());
        EXPECT_TRUE(CollisionDataCache().empty());
        EXPECT_TRUE(SphereCache().empty());
        DestroyCollisionPools();
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static std::string Read(const std::string& gamePath) { return ReadWholeFile(gamePath, true); }
    static bool Exists(const std::string& gamePath) { return std::filesystem::exists(ToNativePath(gamePath)); }
    static void Write(const std::string& gamePath, const std::string& text) {
        std::ofstream(ToNativePath(gamePath), std::ios::binary) << text;
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

// A model with an empty root and one child frame per box: the frames' meshes are boxes.
class BoxModel {
public:
    explicit BoxModel(float randomId = 0.25f) {
        model.CreateEmpty(false);
        model.Data()->RandomID = randomId;
    }
    Bone* AddFrame(Bone* parent, const std::string& name, const std::string& meshName, Vec3 centre, Vec3 half) {
        Bone* bone = NewBone();
        bone->name = name;
        FillBox(bone->mesh, meshName, centre, half);
        parent->AddChild(bone);
        return bone;
    }

    Model model;
};
