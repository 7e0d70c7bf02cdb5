/*
 * Loads each scene program through ShaderProgram on the GL test device, binds it and asks GL for
 * the location of each constant and sampler listed for it. The table in the test ties the shader
 * files to the names the scene sets, with the names that several programs share joined from common
 * groups.
 */
#include "render/ShaderProgram.h"
#include "render/gl/GLContext.h"
#include "render/gl/GLHeaders.h"
#include "tests/SourceRoot.h"
#include "tests/render/gl/GLTestDevice_host.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> SunAndFill = {"lightAmbient", "light0Dir", "light1Dir", "light0Clr", "light1Clr"};
const std::vector<std::string> PointLights = {"pl0Pos", "pl1Pos", "pl2Pos", "pl3Pos",
                                              "pl0Clr", "pl1Clr", "pl2Clr", "pl3Clr"};

// Keeps the order of the parts and any duplicates; a name listed twice would merely be checked
// twice.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A scene program: its vertex and (possibly empty) pixel stage, and every constant and sampler the
// scene sets on it, which the program must use (a name it does not use is silently dropped).
struct SceneProgram {
    const char* vertex;
    const char* pixel;
    std::vector<std::string> uniforms;
};

class SceneShadersTest : public GLDeviceTestBase {
protected:
    void SetUp() override {
        // The shader paths below are relative, so the working directory must be the source root
        // before anything loads. It stays changed for the rest of the process.
        ASSERT_EQ(0, chdir(SourceRoot));
        GLDeviceTestBase::SetUp();
    }
};

TEST_F(SceneShadersTest, EveryProgramLinksAndUsesWhatTheSceneSets) {
    const std::vector<std::string> lit = Join({SunAndFill, {"alpha"}});
    const std::vector<std::string> pointLit = Join({SunAndFill, PointLights, {"alpha", "txtClr"}});
    const SceneProgram programs[] = {
        {"object_simp", "", lit},
        {"object_simp_crefl", "object_simp_crefl", Join({lit, {"camPos", "txtClr", "txtRefl"}})},
        {"object_pl", "object_pl", pointLit},
        {"object_pl_crefl", "object_pl_crefl", Join({pointLit, {"camPos", "txtRefl"}})},
        {"object_pl_bump", "object_pl_bump", Join({pointLit, {"txtBump"}})},
        {"object_pl_bump_crefl", "object_pl_bump_crefl", Join({pointLit, {"txtBump", "camPos", "txtRefl"}})},
        {"object_rc_pl", "object_rc_pl", pointLit},
        {"object_rc_pl_bump_crefl", "object_rc_pl_bump_crefl", Join({pointLit, {"txtBump", "camPos", "txtRefl"}})},
        {"testPPE", "testPPE", {"srcTex", "staticTex", "ouchMag", "timer", "maxTC"}},
        {"skyBG", "", {"clrApex", "clrHorz"}},
        {"cloud_full", "cloud_full", {"time", "timeSlow"}},
        {"cloud_part", "cloud_part", {"time", "timeSlow"}},
        {"cloud_bad", "", {"time"}},
        {"billboard", "", {"cameraPos", "size"}},
    };
    // Looked up through the context at run time, so the device must already be set up.
    const auto location =
        reinterpret_cast<PFNGLGETUNIFORMLOCATIONARBPROC>(GLContext::GetProcAddress("glGetUniformLocationARB"));
    ASSERT_NE(nullptr, location);
    for (const SceneProgram& p : programs) {
        SCOPED_TRACE(p.vertex);
        const std::string base = "data\\shaders\\";
        ShaderProgram program;
        // An empty pixel name stays an empty path instead of becoming the bare folder: skyBG
        // passes its vertex path and an empty string.
        ASSERT_TRUE(program.Load(base + p.vertex, *p.pixel ? base + p.pixel : ""));
        program.Bind();
        GLhandleARB current = 0;
        // GL itself is asked which program Bind made current; 0 would mean none.
        glGetIntegerv(GL_CURRENT_PROGRAM, reinterpret_cast<GLint*>(&current));
        ASSERT_NE(0, current);
        for (const std::string& name : p.uniforms) {
            // GL answers -1 for a name that is not an active uniform. This check lets the loop go
            // on, so one run reports each missing name, whereas a failed load ends the test.
            EXPECT_NE(-1, location(current, name.c_str())) << name;
        }
    }
}

}  // namespace
