#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"
#include "render/gl/GLExtensions.h"
#include "render/gl/GLHeaders.h"
#include "tests/render/ColouredVertices.h"

namespace {

namespace fs = std::filesystem;

GLuint Binding(GLenum which) {
    GLint name = 0;
    glGetIntegerv(which, &name);
    return static_cast<GLuint>(name);
}

// The names of one context's objects: a texture, a vertex buffer and a program.
struct ObjectNames {
    GLuint texture, buffer, program;
};

class GLContextGenerationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("kexo_generations_" + std::to_string(getpid()));
        fs::create_directories(folder);
        std::FILE* out = std::fopen((folder / "plain.glsl_v").c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs("void main() { gl_Position = ftransform(); }\n", out);
        std::fclose(out);
        Open();
    }
    void TearDown() override {
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
        fs::remove_all(folder);
    }
    void Open() {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 32;
        setup.height = 32;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
    }
    ObjectNames Make(Texture& texture, VertexBuffer& buffer, ShaderProgram& program) {
        EXPECT_TRUE(texture.Create(4, 4, TextureKind::RGBA, 1, false));
        EXPECT_TRUE(buffer.Create(3, ColouredFormat, 16, false, true));
        EXPECT_TRUE(program.Load((folder / "plain").string(), ""));
        texture.Bind(0);
        buffer.Bind();
        program.Bind();
        return {Binding(GL_TEXTURE_BINDING_2D), Binding(GL_ARRAY_BUFFER_BINDING_ARB), Binding(GL_CURRENT_PROGRAM)};
    }
    fs::path folder;
};

// A context that is gone takes its objects with it; its names may belong to the next context's
// objects, which releasing the old handles must leave alone.
TEST_F(GLContextGenerationsTest, HandlesOfAContextThatIsGoneDeleteNothingInTheNext) {
    if (!GLExtensions::Caps().shaderObjects) GTEST_SKIP() << "no shader objects";
    Texture oldTexture, newTexture;
    VertexBuffer oldBuffer, newBuffer;
    ShaderProgram oldProgram, newProgram;
    const ObjectNames oldNames = Make(oldTexture, oldBuffer, oldProgram);
    Graphics::ForgetBoundBuffers();
    Graphics::ReleaseDevice();
    Open();
    const ObjectNames newNames = Make(newTexture, newBuffer, newProgram);
    ASSERT_EQ(newNames.texture, oldNames.texture);  // names are reused: the case that matters
    ASSERT_EQ(newNames.buffer, oldNames.buffer);
    ASSERT_EQ(newNames.program, oldNames.program);

    // An old handle binds nothing, rather than the new object under its name.
    oldTexture.Bind(0);
    EXPECT_EQ(Binding(GL_TEXTURE_BINDING_2D), 0u);
    oldProgram.Bind();
    EXPECT_EQ(Binding(GL_CURRENT_PROGRAM), 0u);

    oldTexture.Release();
    oldBuffer.Release();
    oldProgram.Release();
    EXPECT_TRUE(Graphics::BeginFrame(0.0f, true, true));
    EXPECT_TRUE(glIsTexture(newNames.texture));
    EXPECT_TRUE(GLEntry::glIsBufferARB(newNames.buffer));
    GLint linked = 0;
    GLEntry::glGetObjectParameterivARB(newNames.program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    EXPECT_EQ(linked, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Graphics::ForgetBoundBuffers();
}

}  // namespace
