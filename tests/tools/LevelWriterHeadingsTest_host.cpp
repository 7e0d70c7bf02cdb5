/*
 * Saves a world of turned objects, loads it into a second world and compares headings, object
 * order and the level text. Model files are written first, then two flag bases are added in
 * different ways: one as a plain object and one as a control point.
 */
#include "tests/model/ModelFolder_host.h"
#include "tools/LevelWriter.h"
#include "world/GenericObject.h"
#include "world/World.h"

#include <cstdlib>

namespace {

// Objects keep a heading only with a model to turn, so these are written as files first.
using LevelWriterHeadingsTest = ModelFolderTest;

constexpr const char* CrateModel = "data\\models\\objects\\crate.mbm";
constexpr const char* BaseModel = "data\\models\\objects\\flag_base.mbm";

TEST_F(LevelWriterHeadingsTest, TurnedObjectsComeBackTurnedFromASave) {
    ASSERT_EQ(0, std::system("mkdir -p data/models/objects"));
    // One triangle in a mesh that hangs on a child bone; both model paths get the same text.
    const std::string model = "RandomID { 0.25 }\nMesh { Name { Box } Chunk { Indices { 3 0 1 2 } Vertices { PNT2 3 "
                              " 0 0 0 0 0 1 0 0  1 0 0 0 0 1 1 0  0 0 1 0 0 1 0 1 } } }\n"
                              "Bone { Name { Root } Child { Part } }\nBone { Name { Part } Mesh { Box } }\n";
    WriteText(CrateModel, model);
    WriteText(BaseModel, model);
    World world(nullptr);
    world.CreateGeneric(CrateModel, {1.0f, 2.0f, 0.0f}, 1.25f);
    // Built by hand and added with AddGeneric, this base stays out of the control points, which is
    // why one is expected and not two.
    GenericObject* plainBase = new GenericObject(&world);
    plainBase->LoadModel(BaseModel, 1000.0f);
    plainBase->SetPosition({-3.0f, 4.0f, 0.0f});
    plainBase->SetHeading(-0.5f);
    world.AddGeneric(plainBase);
    world.CreateGeneric(BaseModel, {3.0f, 4.0f, 0.0f}, -2.5f)->ownerTeam = 0;
    ASSERT_TRUE(SaveLevel(world, "turned.txt"));

    World loaded(nullptr);
    ASSERT_TRUE(loaded.LoadLevel("turned.txt", LevelAll));
    ASSERT_EQ(loaded.genericObjects.size(), 3u);
    ASSERT_EQ(loaded.controlPoints.size(), 1u);
    // In file order: crate, plain base, control point. Two decimals at most, so rounding in the
    // file loses nothing.
    const float headings[] = {1.25f, -0.5f, -2.5f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(loaded.genericObjects[i]->GetHeading(), headings[i], 1e-3f) << loaded.genericObjects[i]->modelPath;
        EXPECT_NEAR(loaded.genericObjects[i]->GetHeading(), world.genericObjects[i]->GetHeading(), 1e-2f);
    }
    EXPECT_EQ(loaded.controlPoints[0], loaded.genericObjects[2]) << "the control point comes last";
    EXPECT_EQ(LevelText(loaded), LevelText(world));
}

}  // namespace
