#include "model/Bone.h"
#include "model/Model.h"
#include "render/RenderStates.h"
#include "render/gl/GLHeaders.h"
#include "tests/model/ModelFolder_host.h"
#include "tests/render/gl/GLPixel_host.h"

namespace {

// A red square of 8 by 8 pixels at the bone's origin, in pixel units, under a root at the origin.
const char* const SquareModel =
    "RandomID { 0.125 }\n"
    "Mesh { Name { Square } Chunk { Indices { 6 0 1 2 0 2 3 } Vertices { PNC 4"
    "  0 0 0 0 0 1 1 0 0 1  8 0 0 0 0 1 1 0 0 1  8 8 0 0 0 1 1 0 0 1  0 8 0 0 0 1 1 0 0 1 } } }\n"
    "Bone { Name { Root } Child { Piece } }\n"
    "Bone { Name { Piece } Mesh { Square } ConnectPos { 4 4 0 } }\n";

TEST_F(ModelFolderTest, DrawsTheTreeAtItsWorldMatricesAndSkipsHiddenBones) {
    WriteText("data\\models\\square.mbm", SquareModel);
    for (const bool fromCache : {false, true}) {
        Model model;
        ASSERT_TRUE(model.Load("data\\models\\square.mbm", false, false, true));
        model.Root()->SetPosition({16, 0, 0}, false);

        Graphics::Clear(0xFF000000, true, true, false);
        Graphics::Begin2DFullScreen();
        Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
        Graphics::SetCullMode(CullMode::None);
        model.Draw(false);
        const uint32_t red = 0xFF0000FF;              // R, G, B, A bytes read back
        EXPECT_EQ(red, PixelAt(24, 8)) << fromCache;  // inside: root (16, 0) + piece (4, 4) + 4
        EXPECT_EQ(0xFF000000u, PixelAt(10, 8)) << fromCache;
        EXPECT_EQ(0xFF000000u, PixelAt(24, 20)) << fromCache;

        Graphics::Clear(0xFF000000, true, true, false);
        model.FindBone("Piece")->SetVisible(false);
        model.Draw(false);
        EXPECT_EQ(0xFF000000u, PixelAt(24, 8));
        model.Draw(true);
        EXPECT_EQ(red, PixelAt(24, 8));
        Model::ClearCache();  // the second round reads the cache written by the first
    }
}

}  // namespace
