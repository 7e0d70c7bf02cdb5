/*
 * Writes small GLSL files to a scratch folder, loads them through ShaderProgram on a 32 by 32
 * device, and checks drawn pixels and the uniform values OpenGL holds. The names given to Load
 * have no extension: the vertex stage is read from .glsl_v and the fragment stage from .glsl_f,
 * and an empty name leaves that stage out. A program has to be bound before its uniforms are set.
 * The last test loads each shader in the data folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/ShaderProgram.h"
#include "render/gl/GLContext.h"
#include "render/gl/GLHeaders.h"
#include "tests/SourceRoot.h"
#include "tests/render/gl/GLPixel_host.h"

namespace {

namespace fs = std::filesystem;

const fs::path RepositoryRoot = SourceRoot;

// ASSERT_NE needs a function returning void. A failure leaves only this helper, while the calling
// test is marked as failed and runs on.
void WriteFile(const fs::path& path, const char* text) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr) << path;
    std::fputs(text, out);
    std::fclose(out);
}

// The game's shader folder is found from the working folder, as the game finds it.
class GLShadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because relative shader paths, such as those in the last test, start from
        // the repository root.
        ASSERT_EQ(chdir(RepositoryRoot.c_str()), 0);
        // The process id keeps test runs going on at the same time out of each other's files.
        scratch = fs::temp_directory_path() / ("kexo_glsl_" + std::to_string(getpid()));
        fs::create_directories(scratch);
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 32;
        setup.height = 32;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    }
    void TearDown() override {
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
        fs::remove_all(scratch);
    }
    std::string Base(const char* name) const { return (scratch / name).string(); }
    fs::path scratch;
};

TEST_F(GLShadersTest, APairCompilesLinksAndItsUniformsTakeEffect) {
    // ViewProjectionMatrix and ModelMatrix are not declared in this text, so the shader compiles
    // only if Load supplies their declarations.
    WriteFile(scratch / "tint.glsl_v",
              "void main() { gl_Position = ViewProjectionMatrix * (ModelMatrix * gl_Vertex); }\n");
    WriteFile(scratch / "tint.glsl_f", "uniform vec4 Tint;\nvoid main() { gl_FragColor = Tint; }\n");
    ShaderProgram program;
    ASSERT_TRUE(program.Load(Base("tint"), Base("tint")));
    EXPECT_TRUE(program.IsLoaded());

    Graphics::Clear(0xFF000000, true, true, false);
    Graphics::Begin2DFullScreen();
    Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    Matrix4 world = Matrix4::Identity();
    // Element 3 is row 0, column 3. The quad spans x from 0 to 16 and is moved to 16 to 32, so
    // pixel 24 is tinted and pixel 8 stays black.
    world.m[3] = 16.0f;  // moves the quad into the right half
    Graphics::SetWorldMatrix(world);
    // Uniform values go to the program in use, so binding has to come before SetVector4.
    program.Bind();
    const float tint[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    program.SetVector4("Tint", tint);
    program.SetVector4("NoSuchUniform", tint);  // ignored
    Graphics::Begin(PrimitiveKind::TriangleFan);
    Graphics::Vertex2f(0, 0);
    Graphics::Vertex2f(16, 0);
    Graphics::Vertex2f(16, 32);
    Graphics::Vertex2f(0, 32);
    Graphics::End();
    Graphics::EndScene();
    EXPECT_EQ(PixelAt(24, 16), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(8, 16), 0xFF000000u);

    // The world reaches the shader as the Matrix4 it is: translation in the last column.
    GLhandleARB current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, reinterpret_cast<GLint*>(&current));
    // These two functions are looked up by name at run time, and need the current context that
    // SetUp created.
    auto getUniform = reinterpret_cast<PFNGLGETUNIFORMFVARBPROC>(GLContext::GetProcAddress("glGetUniformfvARB"));
    auto location =
        reinterpret_cast<PFNGLGETUNIFORMLOCATIONARBPROC>(GLContext::GetProcAddress("glGetUniformLocationARB"));
    ASSERT_NE(getUniform, nullptr);
    float model[16] = {};
    getUniform(current, location(current, "ModelMatrix"), model);
    EXPECT_EQ(model[12], 16.0f);  // column-major: column 3, row 0
    float tintBack[4] = {};
    getUniform(current, location(current, "Tint"), tintBack);
    EXPECT_EQ(tintBack[1], 1.0f);

    Graphics::UnbindShaders();
    glGetIntegerv(GL_CURRENT_PROGRAM, reinterpret_cast<GLint*>(&current));
    // Program 0 means that no shader program is in use.
    EXPECT_EQ(current, 0u);
}

// Both back ends take the upper-left block of the 4x4 they are given.
TEST_F(GLShadersTest, SmallMatricesAreTheUpperLeftBlock) {
    // Both matrices feed the output colour through mixed. A linker may drop a uniform that has no
    // effect, and the lookup below would then find no location.
    WriteFile(scratch / "blocks.glsl_v",
              "uniform mat2 Block2;\nuniform mat3 Block3;\nvarying vec4 mixed;\n"
              "void main() { mixed = vec4(Block3[0] + Block3[1] + Block3[2], Block2[0].x + Block2[1].y);\n"
              "  gl_Position = ftransform(); }\n");
    WriteFile(scratch / "blocks.glsl_f", "varying vec4 mixed;\nvoid main() { gl_FragColor = mixed; }\n");
    ShaderProgram program;
    ASSERT_TRUE(program.Load(Base("blocks"), Base("blocks")));
    program.Bind();
    float matrix[16];
    // The elements are 1 to 16, so each value read back tells which position it came from.
    for (int i = 0; i < 16; ++i) matrix[i] = static_cast<float>(i + 1);
    program.SetMatrix2("Block2", matrix, false);
    program.SetMatrix3("Block3", matrix, false);

    GLhandleARB current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, reinterpret_cast<GLint*>(&current));
    auto getUniform = reinterpret_cast<PFNGLGETUNIFORMFVARBPROC>(GLContext::GetProcAddress("glGetUniformfvARB"));
    auto location =
        reinterpret_cast<PFNGLGETUNIFORMLOCATIONARBPROC>(GLContext::GetProcAddress("glGetUniformLocationARB"));
    float block2[4] = {};
    getUniform(current, location(current, "Block2"), block2);
    // The block takes the first two elements of each group of four: 1 and 2, then 5 and 6. Taking
    // the first four in a row would give 1, 2, 3, 4. The 3x3 block skips 4 and 8 in the same way.
    const float expected2[4] = {1, 2, 5, 6};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(block2[i], expected2[i]) << i;
    float block3[9] = {};
    getUniform(current, location(current, "Block3"), block3);
    const float expected3[9] = {1, 2, 3, 5, 6, 7, 9, 10, 11};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(block3[i], expected3[i]) << i;
}

TEST_F(GLShadersTest, StagesThatAreMissingOrBroken) {
    WriteFile(scratch / "only.glsl_v", "void main() { gl_Position = ftransform(); }\n");
    WriteFile(scratch / "broken.glsl_f", "void main() { gl_FragColor = undeclared; }\n");
    ShaderProgram program;
    // With both names empty there is no stage to load, which counts as a failure.
    EXPECT_FALSE(program.Load("", ""));
    EXPECT_TRUE(program.Load(Base("only"), ""));  // a vertex program alone
    // A stage that is named but has no file fails the whole load, unlike an empty name. The
    // program loaded just before is given up as well, so IsLoaded turns false.
    EXPECT_FALSE(program.Load(Base("only"), Base("missing")));
    EXPECT_FALSE(program.IsLoaded());
    // Here the file exists but uses an undeclared name, so the failure comes from compiling.
    EXPECT_FALSE(program.Load(Base("only"), Base("broken")));
    program.Bind();  // not loaded: no program afterwards
    // Starting at -1 shows that the 0 expected below was really written by OpenGL.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
}

TEST_F(GLShadersTest, EveryProgramOfTheGameCompiles) {
    for (const fs::directory_entry& entry : fs::directory_iterator(RepositoryRoot / "data" / "shaders")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".glsl_v" && extension != ".glsl_f") continue;
        // The path is relative and uses backslashes, so Load has to cope with that separator on
        // this platform too. The stem drops the extension, which Load adds again.
        const std::string base = "data\\shaders\\" + entry.path().stem().string();
        const bool vertex = extension == ".glsl_v";
        ShaderProgram program;
        // Each file is loaded as a single stage with the other name empty. This shows that it
        // compiles alone, not that a vertex and fragment pair link together.
        EXPECT_TRUE(program.Load(vertex ? base : "", vertex ? "" : base)) << entry.path();
    }
}

}  // namespace
