/*
 * Reads generated .mbm models through CheckMbm and asserts on the CheckedModel it returns, with
 * its faults, bones, meshes and chunks. Bones are found by name, a bone names its mesh, and World
 * gives the bone's rotation and position in model space, so a geometry check goes from bone to
 * mesh to chunk vertices to model space. The tests share no state, as each one loads the models it
 * needs. In the checks, +X is forward, +Y left and +Z up.
 */
#include "content/tests/ContentDir.h"
#include "content/tests/MbmCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace content_tests {
namespace {

using content::M3;
using content::V3;

CheckedModel Load(const std::string& gamePath) { return CheckMbm(ReadWhole(PathOf(gamePath))); }

// Model-space positions of every vertex of a bone's mesh.
std::vector<V3> WorldVertices(const CheckedModel& model, const std::string& boneName) {
    std::vector<V3> out;
    // An unknown bone, or one without a mesh, gives an empty list. Callers start their minimum or
    // maximum at plus or minus 1e9, so an empty list leaves that value in place and fails their
    // range check instead of passing unnoticed.
    const CheckedBone* bone = model.Bone(boneName);
    const CheckedMesh* mesh = bone != nullptr ? model.Mesh(bone->mesh) : nullptr;
    if (mesh == nullptr) {
        return out;
    }
    M3 rotation;
    V3 position;
    model.World(boneName, rotation, position);
    for (const CheckedChunk& chunk : mesh->chunks) {
        for (const auto& v : chunk.vertices) {
            // The first three floats of a vertex are its position in the bone's frame, so it is
            // rotated first and then moved by the bone's position.
            out.push_back(rotation.Apply({v[0], v[1], v[2]}) + position);
        }
    }
    return out;
}

TEST(Models, EveryModelReadsCleanlyWithItsTexturesBesideIt) {
    const auto files = FilesWithExtension(".mbm");
    // A floor on the count, because the loop below would pass without checking anything if no
    // models were found.
    EXPECT_GE(files.size(), 40u);
    std::set<std::string> fileNames;
    for (const auto& file : files) {
        // The set holds bare file names, so two models of the same name fail here even when they
        // lie in different folders.
        EXPECT_TRUE(fileNames.insert(file.filename().string()).second) << "two models named " << file.filename();
        const CheckedModel model = CheckMbm(ReadWhole(file));
        for (const std::string& fault : model.faults) {
            ADD_FAILURE() << file << ": " << fault;
        }
        for (const CheckedMesh& mesh : model.meshes) {
            for (const CheckedChunk& chunk : mesh.chunks) {
                // An empty name means the chunk has no texture. Any other name is resolved against
                // the model's own folder, not the content root.
                if (!chunk.texture.empty()) {
                    EXPECT_TRUE(std::filesystem::exists(file.parent_path() / chunk.texture))
                        << file << ": " << chunk.texture;
                }
            }
        }
    }
}

TEST(Models, SoldiersCarryTheNamedSkeletonInProportion) {
    // Maps each bone to its parent. The eleven keys plus "Soldier", which appears only as a
    // parent, make up the twelve bones expected below.
    const std::map<std::string, std::string> parents = {
        {"Hip", "Soldier"},         {"Chest", "Hip"},       {"Head", "Chest"},          {"RUpperArm", "Chest"},
        {"RLowerArm", "RUpperArm"}, {"LUpperArm", "Chest"}, {"LLowerArm", "LUpperArm"}, {"RUpperLeg", "Hip"},
        {"RLowerLeg", "RUpperLeg"}, {"LUpperLeg", "Hip"},   {"LLowerLeg", "LUpperLeg"},
    };
    for (const char* name : {"heroMG", "heroRL", "heroFT", "heroGL", "heroSW"}) {
        const std::string path = std::string("data\\models\\characters\\") + name + ".mbm";
        const CheckedModel model = Load(path);
        ASSERT_TRUE(model.faults.empty()) << path;
        EXPECT_EQ(model.bones.size(), 12u) << path;
        for (const auto& [bone, parent] : parents) {
            // An ASSERT rather than an EXPECT, because the following checks dereference this bone.
            ASSERT_NE(model.Bone(bone), nullptr) << path << " lacks " << bone;
            EXPECT_EQ(model.Bone(bone)->parent, parent) << path << ": " << bone;
            // The game smooths the soldiers' normals from their triangles: no zero areas allowed.
            EXPECT_EQ(DegenerateTriangles(*model.Mesh(model.Bone(bone)->mesh)), 0) << path << ": " << bone;
        }
        M3 rotation;
        V3 elbow;
        model.World("RLowerArm", rotation, elbow);
        // The forearm runs along its local -Y, so the grip is the point 0.4 from the elbow in that
        // direction, turned into model space.
        const V3 grip = elbow + rotation.Apply({0.0f, -1.0f, 0.0f}) * 0.4f;
        EXPECT_GT(grip.x, 0.3f) << path << ": the weapon hand is not ahead of the body";
        EXPECT_NEAR(grip.z, 1.5f, 0.3f) << path;

        V3 knee;
        model.World("RLowerLeg", rotation, knee);
        float lowest = 1e9f;
        // The lower leg's mesh reaches down to the sole, so its lowest vertex must lie within 0.02
        // of z = 0.
        for (const V3& v : WorldVertices(model, "RLowerLeg")) {
            lowest = std::min(lowest, v.z);
        }
        EXPECT_NEAR(lowest, 0.0f, 0.02f) << path << ": the feet do not stand on the ground";
        // Ties the shin's length to the mesh: a point 0.8 from the knee along the shin must end
        // below the lowest vertex. With the knee at 0.7 and an upright shin, the point lies at
        // -0.1 and passes; with the knee at 0.9 it lies at 0.1 and fails.
        const V3 footCheck = knee + rotation.Apply({0.0f, -1.0f, 0.0f}) * 0.8f;
        EXPECT_LT(footCheck.z, lowest) << path << ": the foot lies beyond 0.8 along the shin";

        float top = -1e9f;
        for (const V3& v : WorldVertices(model, "Head")) {
            top = std::max(top, v.z);
        }
        EXPECT_GT(top, 2.0f) << path;
        EXPECT_LT(top, 2.8f) << path;
    }
}

// Players tell the five soldier types apart by what they carry and their side by its colours: every
// type has its own gear on the chest and a texture of its own whose enemy version differs.
TEST(Models, EachSoldierTypeHasItsOwnGearAndBothTeamsColours) {
    std::set<std::size_t> chestSizes;
    std::set<std::string> textures;
    for (const char* name : {"heroMG", "heroRL", "heroFT", "heroGL", "heroSW"}) {
        const std::string path = std::string("data\\models\\characters\\") + name + ".mbm";
        const CheckedModel model = Load(path);
        const CheckedMesh* chest = model.Mesh(model.Bone("Chest")->mesh);
        ASSERT_NE(chest, nullptr) << path;
        // The vertex count over all chunks stands for the gear. Two chests with equal counts fail
        // the size check below even if their shapes differ, so new gear needs a count of its own.
        std::size_t vertices = 0;
        for (const CheckedChunk& chunk : chest->chunks) {
            vertices += chunk.vertices.size();
            textures.insert(chunk.texture);
        }
        chestSizes.insert(vertices);
    }
    EXPECT_EQ(chestSizes.size(), 5u) << "two types carry the same gear";
    ASSERT_EQ(textures.size(), 5u) << "two types share a texture";
    for (const std::string& good : textures) {
        // Cuts the name at its last "_good" and adds the other ending, so "a_good.png" is compared
        // with "a_evil.png" in the same folder.
        const std::string evil =
            ReadWhole(PathOf("data\\models\\characters\\" + good.substr(0, good.rfind("_good")) + "_evil.png"));
        EXPECT_FALSE(evil.empty()) << good;
        EXPECT_NE(ReadWhole(PathOf("data\\models\\characters\\" + good)), evil) << good;
    }
}

TEST(Models, WeaponsHoldTheirMeshOnTheRootWithTheMuzzleAtItsPlace) {
    const auto files = FilesWithExtension(".mbm");
    int weapons = 0;
    for (const auto& file : files) {
        // Looks only at the folder directly above the file, so a model in a subfolder of weapons
        // is not counted.
        if (file.parent_path().filename() != "weapons") {
            continue;
        }
        ++weapons;
        const CheckedModel model = CheckMbm(ReadWhole(file));
        ASSERT_FALSE(model.root.empty()) << file;
        ASSERT_FALSE(model.Bone(model.root)->mesh.empty()) << file << ": the root has no collision shape";
        // These two have no barrel to measure. They were counted and had their root checked before
        // this point, so they are still part of the total of seven.
        if (file.filename() == "weapon_sword.mbm" || file.filename() == "weapon_flag.mbm") {
            continue;
        }
        float nearest = 1e9f;
        for (const V3& v : WorldVertices(model, model.root)) {
            EXPECT_LE(v.x, 1.001f) << file << ": something reaches past the muzzle";
            // The muzzle is expected at (1, 0, 0.25) in model space, and at least one vertex must
            // come within 0.12 of it. A barrel rim vertex at (1, 0.1, 0.25) is 0.1 away and
            // passes. The limit of 1.001 on x leaves room for rounding.
            nearest = std::min(nearest, content::Length(v - V3{1.0f, 0.0f, 0.25f}));
        }
        EXPECT_LT(nearest, 0.12f) << file << ": no barrel end at the muzzle";
    }
    EXPECT_EQ(weapons, 7);
}

TEST(Models, VehiclesHaveWheelAndSeatBones) {
    for (const char* path : {"data\\models\\vehicles\\buggy.mbm", "data\\models\\vehicles\\jeep.mbm"}) {
        const CheckedModel model = Load(path);
        ASSERT_TRUE(model.faults.empty()) << path;
        for (const char* wheel : {"FLWheel", "FRWheel", "BLWheel", "BRWheel"}) {
            // Stops the test when a wheel is missing, since the front left wheel is dereferenced
            // below. That wheel's position alone stands for the layout of the axes.
            ASSERT_NE(model.Bone(wheel), nullptr) << path << " lacks " << wheel;
        }
        EXPECT_NE(model.Bone("Driver"), nullptr) << path;
        EXPECT_GT(model.Bone("FLWheel")->position.x, 0.0f) << path << ": front wheels are not at +X";
        EXPECT_GT(model.Bone("FLWheel")->position.y, 0.0f) << path << ": the left wheels are not at +Y";
    }
}

TEST(Models, DrawnThroughTheFirstChildTheMeshSitsThere) {
    for (const char* path :
         {"data\\models\\sky\\sky3.mbm", "data\\models\\sky\\skyBG.mbm", "data\\models\\trees\\trunk0a.mbm",
          "data\\models\\trees\\trunk0b.mbm", "data\\models\\trees\\branch0.mbm", "data\\models\\trees\\leaves0.mbm",
          "data\\models\\land\\land02.mbm", "data\\models\\projectiles\\grenade.mbm"}) {
        const CheckedModel model = Load(path);
        ASSERT_FALSE(model.root.empty()) << path;
        const CheckedBone* root = model.Bone(model.root);
        ASSERT_FALSE(root->children.empty()) << path;
        // Only the first child is looked at, so a mesh on the root or on a later child does not
        // satisfy this. The order of a root's children therefore matters.
        EXPECT_FALSE(model.Bone(root->children[0])->mesh.empty()) << path;
    }
}

TEST(Models, LandCoversTheOriginWithGrassAndForestAttributes) {
    for (const char* path :
         {"data\\models\\land\\land02.mbm", "data\\models\\land\\land03.mbm", "data\\models\\land\\titleland.mbm"}) {
        const CheckedModel model = Load(path);
        ASSERT_TRUE(model.faults.empty()) << path;
        // Follows the layout of root, first child, mesh. The vertices are then read as stored, in
        // that child's frame, without going through World.
        const CheckedMesh* mesh = model.Mesh(model.Bone(model.Bone(model.root)->children[0])->mesh);
        ASSERT_EQ(mesh->chunks.size(), 1u) << path;
        const CheckedChunk& chunk = mesh->chunks[0];
        // The bounds start inside out, so the first vertex sets all four of them.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        int grass = 0;
        int forest = 0;
        int water = 0;
        for (const auto& v : chunk.vertices) {
            minX = std::min(minX, v[0]);
            maxX = std::max(maxX, v[0]);
            minY = std::min(minY, v[1]);
            maxY = std::max(maxY, v[1]);
            EXPECT_GT(v[5], 0.0f) << path << ": a normal points down";
            // Each comparison adds 0 or 1. The forest range lies inside the grass range, so a
            // vertex with 0.4 counts as both and one with 0.3 as grass only.
            grass += v[6] >= 0.25f && v[6] <= 0.5f;
            forest += v[6] >= 0.375f && v[6] <= 0.5f;
            water += v[2] < 0.0f;
        }
        EXPECT_TRUE(minX < 0.0f && maxX > 0.0f && minY < 0.0f && maxY > 0.0f) << path;
        EXPECT_GT(grass, 400) << path;
        EXPECT_GT(forest, 50) << path;
        EXPECT_GT(water, 20) << path << ": no valley below the water line";
        // Upward faces: the first triangle's winding normal points up.
        const auto& a = chunk.vertices[static_cast<size_t>(chunk.indices[0])];
        const auto& b = chunk.vertices[static_cast<size_t>(chunk.indices[1])];
        const auto& c = chunk.vertices[static_cast<size_t>(chunk.indices[2])];
        // The cross product of the edges from a to b and from a to c follows the winding. For
        // (0,0,0), (1,0,0), (0,1,0) its z is 1; swapping the last two corners makes it -1 and
        // fails.
        EXPECT_GT(
            content::Cross(V3{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, V3{c[0] - a[0], c[1] - a[1], c[2] - a[2]}).z,
            0.0f);
    }
}

}  // namespace
}  // namespace content_tests
