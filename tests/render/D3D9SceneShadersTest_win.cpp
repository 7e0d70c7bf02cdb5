#include "tests/render/D3D9TestSupport_win.h"
#include "tests/render/TestFiles_win.h"

#include "render/ShaderProgram.h"

namespace {

class D3D9SceneShadersTest : public D3D9DeviceTestBase {};

// The scene's fall-backs under wine, whose compiler builds no pixel program that samples a texture
// and no call of a program's own function: the vertex programs that draw with the fixed-function
// pixel stage must load.
TEST_F(D3D9SceneShadersTest, VertexOnlyProgramsLoad) {
    const std::string folder = RepositoryRoot() + "\\data\\shaders\\";
    for (const char* name : {"object_simp", "skyBG", "cloud_bad", "billboard", "cuby"}) {
        ShaderProgram program;
        EXPECT_TRUE(program.Load(folder + name, "")) << name;
    }
}

}  // namespace
