/*
 * Takes a PNG from disk through decoding, texture upload and drawing into a render texture on a
 * real window's device, then compares the texels. The picture is loaded twice under names
 * differing only in case to check that one record is shared. Textures, buffer and target live in
 * an inner block, so they are destroyed before the device is released.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RenderTexture.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"
#include "render/gl/GLExtensions.h"
#include "tests/render/TempFolder_win.h"
#include "tests/render/TestPngs_win.h"
#include "tests/render/TestWindow_win.h"
#include "tests/render/gl/WGLDeviceRelease_win.h"

namespace {

struct TexturedVertex {
    float x, y, z, u, v;
};

TEST(WGLResources, APictureDecodedByGdiplusDrawsIntoARenderTexture) {
    TestWindow window(64, 64);
    // Locals are destroyed in reverse order, so this one goes before the window declared above it.
    const WGLDeviceRelease release;
    TempFolder folder;
    ASSERT_TRUE(folder.Write("pic.png", TestPngs::PicPng));
    ImageLib::Startup();
    ::Setup setup{};
    setup.colour32 = true;
    setup.width = 64;
    setup.height = 64;
    ASSERT_TRUE(Graphics::CreateDevice(window.Handle(), &setup));
    {
        Texture picture, shared;
        ASSERT_TRUE(picture.LoadInterface(folder.Path("pic.png")));
        // Asks for RGB without alpha, yet gets the record that is already loaded, which stays
        // RGBA.
        ASSERT_TRUE(shared.Load(folder.Path("PIC.png"), TextureKind::RGB, false, false));
        EXPECT_EQ(picture.GetRecord(), shared.GetRecord());
        EXPECT_EQ(picture.GetRecord()->kind, TextureKind::RGBA);  // the colour key needs alpha
        picture.SetFilter(TextureFilter::Point);

        // The picture over the whole target: texel 0 is transparent and fails the alpha test.
        const TexturedVertex quad[6] = {{-1, -1, 0, 0, 1}, {-1, 1, 0, 0, 0}, {1, 1, 0, 1, 0},
                                        {-1, -1, 0, 0, 1}, {1, 1, 0, 1, 0},  {1, -1, 0, 1, 1}};
        VertexBuffer buffer;
        ASSERT_TRUE(buffer.Create(
            6, {{VertexElementType::Float3, VertexUsage::Position}, {VertexElementType::Float2, VertexUsage::TexCoord}},
            20, false, true));
        {
            VertexBufferLock lock(buffer, true);
            void* data = nullptr;
            ASSERT_TRUE(lock.GetData(data));
            std::memcpy(data, quad, sizeof(quad));
        }
        RenderTexture target;
        ASSERT_TRUE(target.Create(8, 4, false));
        ASSERT_TRUE(target.Begin(false, 1, 100, nullptr, 0));
        Graphics::SetCullMode(CullMode::None);
        Graphics::Clear(0xFF00FF00, true, true, false);
        picture.Bind(0);
        buffer.Bind();
        Graphics::DrawTriangles(2, 0);
        target.End();

        target.BindTexture(0);
        std::vector<uint32_t> texels(8 * 4);
        // Reading as BGRA gives 0xAARRGGBB words, so colours compare in the usual red, green, blue
        // order once the mask has removed alpha.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
        // Stored upside down: the picture's top row is the target's last.
        EXPECT_EQ(texels[3 * 8 + 0] & 0xFFFFFFu, 0x00FF00u);
        // Index 27 is column 3 of the last of the 4 rows.
        EXPECT_EQ(texels[3 * 8 + 3] & 0xFFFFFFu, 0x336699u);
        EXPECT_EQ(texels[0] & 0xFFFFFFu, 0x336699u);
    }
    Graphics::ReleaseDevice();
    ShutdownCallbacks.Clear();
}

}  // namespace
