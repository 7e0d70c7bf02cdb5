/*
 * Feeds extension strings to GLExtensions without a device and checks the names, capability flags
 * and entry points that result. The list is static state shared by the whole program, so the
 * fixture empties it around each test. Loading adds to that list, and only Unload clears it.
 */
#include "render/gl/GLExtensions.h"

#include <gtest/gtest.h>

namespace {

class GLExtensionsTest : public ::testing::Test {
protected:
    // Unloading first as well as last keeps names left by other code in the same process out of
    // the counts.
    void SetUp() override { GLExtensions::Unload(); }
    void TearDown() override { GLExtensions::Unload(); }
};

TEST_F(GLExtensionsTest, NamesMatchWholeAndWithoutRegardToCase) {
    // Tabs, newlines and spaces all separate names, and the two trailing spaces add no empty name,
    // so the count is 3.
    EXPECT_TRUE(GLExtensions::LoadFromString("GL_EXT_texture3D\tgl_arb_vertex_buffer_object\nGL_ARB_multitexture  "));
    EXPECT_EQ(GLExtensions::List().size(), 3u);
    EXPECT_TRUE(GLExtensions::Has("GL_ARB_VERTEX_BUFFER_OBJECT"));
    EXPECT_TRUE(GLExtensions::Has("gl_ext_texture3d"));
    EXPECT_FALSE(GLExtensions::Has("GL_ARB_multi"));              // a prefix
    EXPECT_FALSE(GLExtensions::Has("GL_ARB_multitexture_more"));  // longer than listed
    EXPECT_FALSE(GLExtensions::Has(""));
    EXPECT_TRUE(GLExtensions::Caps().vertexBufferObjects);
    EXPECT_TRUE(GLExtensions::Caps().multitexture);
    EXPECT_TRUE(GLExtensions::Caps().textures3D);
    EXPECT_FALSE(GLExtensions::Caps().framebufferObjects);
}

TEST_F(GLExtensionsTest, WithoutVertexBuffersTheLoadFailsButTheRestIsLoaded) {
    // GL_ARB_vertex_buffer is only the beginning of the required name and must not count as it.
    EXPECT_FALSE(GLExtensions::LoadFromString("GL_ARB_vertex_buffer GL_ARB_texture_cube_map GL_SGIS_generate_mipmap"));
    EXPECT_FALSE(GLExtensions::Caps().vertexBufferObjects);
    EXPECT_TRUE(GLExtensions::Caps().cubeMaps);
    EXPECT_TRUE(GLExtensions::Caps().generateMipmap);
    EXPECT_EQ(GLEntry::glBindBufferARB, nullptr);
}

TEST_F(GLExtensionsTest, ShadersNeedTheLanguageAndTheObjects) {
    GLExtensions::LoadFromString("GL_ARB_vertex_buffer_object GL_ARB_shader_objects");
    EXPECT_FALSE(GLExtensions::Caps().shaderObjects);
    EXPECT_EQ(GLEntry::glCreateProgramObjectARB, nullptr);
    EXPECT_EQ(GLEntry::glUniform1iARB, nullptr);

    // Without this the second string would be appended to the first.
    GLExtensions::Unload();
    GLExtensions::LoadFromString("GL_ARB_vertex_buffer_object GL_ARB_shader_objects GL_ARB_shading_language_100");
    EXPECT_TRUE(GLExtensions::Caps().shaderObjects);
}

TEST_F(GLExtensionsTest, LoadingAppendsAndUnloadingEmpties) {
    GLExtensions::LoadFromString("GL_A GL_B");
    GLExtensions::LoadFromString("GL_C");
    EXPECT_EQ(GLExtensions::List().size(), 3u);
    EXPECT_TRUE(GLExtensions::Has("GL_A"));
    GLExtensions::Unload();
    EXPECT_TRUE(GLExtensions::List().empty());
    EXPECT_FALSE(GLExtensions::Has("GL_A"));
}

}  // namespace
