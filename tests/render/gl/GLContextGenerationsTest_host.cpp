#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"
#include "render/TextureLock.h"
#include "render/VertexBuffer.h"
#include "render/gl/GLExtensions.h"
#include "render/gl/GLHeaders.h"
#include "render/gl/GLPrivate.h"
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

// A worker's texture waits for the context's thread to be made; a context that goes first hands
// the work to the next one, which makes it with the worker's texels.
TEST_F(GLContextGenerationsTest, AWorkersTextureStillToBeMadeIsMadeByTheNextContext) {
    Texture texture;
    const uint32_t colour = 0xFF336699u;
    std::thread worker([&] {
        ASSERT_TRUE(texture.Create(4, 4, TextureKind::RGBA, 1, false));
        TextureLock lock(texture, false, true);
        void* data = nullptr;
        int32_t rowPitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
        ASSERT_TRUE(lock.GetInfo(data, rowPitch, slicePitch, bits, width, height, depth));
        for (int32_t i = 0; i < width * height; ++i) std::memcpy(static_cast<unsigned char*>(data) + i * 4, &colour, 4);
    });
    worker.join();
    Graphics::ReleaseDevice();
    Open();
    EXPECT_TRUE(Graphics::BeginFrame(0.0f, true, true));
    texture.Bind(0);
    ASSERT_NE(Binding(GL_TEXTURE_BINDING_2D), 0u) << "the texture was never made";
    EXPECT_FALSE(texture.HasNoDeviceObject());
    std::vector<uint32_t> texels(16, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels[5], colour);
    texture.Release();
}

// An OpenGL error is a failure, reported once; one left by an earlier call does not fail the next.
TEST_F(GLContextGenerationsTest, ErrorsAreReportedOnceAndClearedBeforeTheNextStep) {
    EXPECT_FALSE(Graphics::CheckErrors("none yet\n", false));
    glEnable(0xFFFF);  // GL_INVALID_ENUM
    EXPECT_TRUE(Graphics::CheckErrors("bad enum\n", false));
    EXPECT_FALSE(Graphics::CheckErrors("reported already\n", false));
    glEnable(0xFFFF);
    VertexBuffer buffer;
    EXPECT_TRUE(buffer.Create(3, ColouredFormat, 16, false, true)) << "an earlier call's error fails the creation";
    Graphics::ForgetBoundBuffers();
    bool failedElsewhere = true;
    std::thread worker([&] { failedElsewhere = Graphics::CheckErrors("no context here\n", false); });
    worker.join();
    EXPECT_FALSE(failedElsewhere);
}

}  // namespace
