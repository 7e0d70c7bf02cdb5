/*
 * Checks the resources that drawing is fed from: decoded images, textures loaded by name or
 * created empty, volume textures built from a list of slices, and vertex and index buffers.
 * Pictures are mostly written from byte arrays into a temporary folder, loaded through the class
 * under test, and then judged by their fields, by locked texels or by pixels drawn to the back
 * buffer. Refused input is tested beside accepted input, since a failed load must leave an empty
 * object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/DataFault.h"
#include "render/BufferBinding.h"
#include "render/D3D9Private.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/IndexBuffer.h"
#include "render/TextureLock.h"
#include "render/VertexBuffer.h"
#include "tests/render/ColouredVertices.h"
#include "tests/render/D3D9TestSupport_win.h"
#include "tests/render/TestFiles_win.h"
#include "tests/render/TestPngs_win.h"

namespace {

// The folder is a member, so each test gets its own and the file names used by different tests
// cannot collide.
class D3D9ResourcesTest : public D3D9DeviceTestBase {
protected:
    TempFolder folder;
};

TEST_F(D3D9ResourcesTest, GdiplusDecodesChannelsAndPlanes) {
    ASSERT_TRUE(folder.Write("pic.png", TestPngs::PicPng));
    ASSERT_TRUE(folder.Write("rgba.png", TestPngs::RgbaPng));
    ASSERT_TRUE(folder.Write("indexed.png", TestPngs::IndexedPng));
    // One object takes every load in turn, so each load must replace the size, channels and pixels
    // of the one before.
    Image image;
    ASSERT_TRUE(image.LoadFile(folder.Path("pic.png")));
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(image.Channels(), 3);
    EXPECT_EQ(image.Pixels()[0], 0xFF000000u);
    // Pixels run row by row as 0xAARRGGBB: in a 4 by 2 picture, index 7 is x = 3, y = 1, the last
    // one.
    EXPECT_EQ(image.Pixels()[7], 0xFF336699u);
    ASSERT_TRUE(image.LoadFile(folder.Path("rgba.png")));
    EXPECT_EQ(image.Channels(), 4);
    // The red stays at full 0xFF beside an alpha of 0x80: colours are not multiplied by their
    // alpha.
    EXPECT_EQ(image.Pixels()[0], 0x80FF0000u);
    ASSERT_TRUE(image.LoadFile(folder.Path("indexed.png")));
    EXPECT_EQ(image.Channels(), 1);
    // An indexed picture keeps its palette indices as well as the colours they stand for: pixel 1
    // has index 1, which is red in the palette.
    EXPECT_EQ(image.Indices(), (std::vector<uint8_t>{2, 1, 0, 2}));
    EXPECT_EQ(image.Pixels()[1], 0xFFFF0000u);
    EXPECT_FALSE(image.LoadFile(folder.Path("missing.png")));
    // The failed load also clears what the indexed picture had left behind.
    EXPECT_EQ(image.Width(), 0);
}

// GDI+ and D3DX read a picture's header first and its pixels only later: a 32 KB picture of 16384 by
// 16384, wider than the cards take, is left out before its pixels are decoded, by the decoder of the
// pictures and by the textures' loader alike, and told.
TEST_F(D3D9ResourcesTest, APictureLargerThanTheCardsTakeIsLeftOutBeforeItIsDecoded) {
    const std::string huge = RepositoryRoot() + "\\tests\\data\\pictures\\one-bit-16384-square-indexed.png";
    // Looks for the whole message, path included, among all the reported faults, so other reports
    // do not disturb it. It is asked before the image decoder runs, so the line found comes from
    // the texture loader.
    const auto told = [&] {
        const std::vector<std::string> reported = ReportedDataFaults();
        return std::any_of(reported.begin(), reported.end(), [&](const std::string& line) {
            return line == huge + ": the picture is 16384 x 16384 pixels; the game takes pictures of at most 4096 a "
                                  "side, and leaves it out\n";
        });
    };
    Texture texture;
    EXPECT_FALSE(texture.Load(huge, TextureKind::RGBA, true, true));
    EXPECT_TRUE(texture.IsEmpty());
    EXPECT_TRUE(told());
    Image image;
    EXPECT_FALSE(image.LoadFile(huge));
    EXPECT_TRUE(image.Pixels().empty());
}

TEST_F(D3D9ResourcesTest, ATextureSharedByNameIsOneRecord) {
    ASSERT_TRUE(folder.Write("Pic.png", TestPngs::PicPng));
    ASSERT_TRUE(folder.Write("wide.png", TestPngs::WidePng));
    ASSERT_TRUE(folder.Write("pic.dds", TestPngs::PicPng));
    Texture first, second;
    ASSERT_TRUE(first.Load(folder.Path("Pic.png"), TextureKind::RGB, true, true));
    // Another spelling of the name and another loader still find the existing record. It keeps the
    // RGB kind of its first load, and only its count rises.
    ASSERT_TRUE(second.LoadInterface(folder.Path("PIC.PNG")));
    ASSERT_EQ(first.GetRecord(), second.GetRecord());
    EXPECT_EQ(first.GetRecord()->referenceCount, 2);
    EXPECT_EQ(first.Width(), 4);
    EXPECT_EQ(first.GetRecord()->kind, TextureKind::RGB);
    // Gives up one of two references, so the device texture must stay for the second handle. The
    // release after it is the last and takes the record out of the list searched by name.
    first.Release();
    EXPECT_FALSE(second.HasNoDeviceObject());
    second.Release();
    {
        // Find is called with the render lock held; the braces give the lock back before the loads
        // below.
        ScopedLock lock(RenderLock);
        EXPECT_EQ(Texture::Find(folder.Path("pic.png")), nullptr);
    }
    EXPECT_FALSE(first.Load(folder.Path("wide.png"), TextureKind::RGB, false, false));
    // The file's content is a PNG under a .dds name, and the load refuses it.
    EXPECT_FALSE(first.Load(folder.Path("pic.dds"), TextureKind::RGB, false, false));
    EXPECT_TRUE(first.IsEmpty());
}

TEST_F(D3D9ResourcesTest, AnInterfacePictureDrawsItsColourKeyTransparent) {
    ASSERT_TRUE(folder.Write("pic.png", TestPngs::PicPng));
    Texture picture;
    ASSERT_TRUE(picture.LoadInterface(folder.Path("pic.png")));
    {
        TextureLock lock(picture, true, false);
        EXPECT_EQ(lock.GetTexel(0, 0) >> 24, 0u);  // opaque black became transparent
        EXPECT_EQ(lock.GetTexel(1, 0), 0xFF336699u);
    }
    // The picture's 4 by 2 texels are spread over 64 by 32 pixels, 16 by 16 each. Point sampling
    // keeps neighbours from blending, so pixel 8 shows texel 0 and pixel 24 texel 1 exactly.
    picture.SetFilter(TextureFilter::Point);
    Graphics::Clear(0xFF00FF00, true, true, false);
    picture.Bind(0);
    DrawScreenQuad(0, 0, 64, 32);
    Graphics::EndScene();
    EXPECT_EQ(BackBufferRgb(8, 8), 0x00FF00u);   // texel 0: discarded by the alpha test
    EXPECT_EQ(BackBufferRgb(24, 8), 0x336699u);  // texel 1
    EXPECT_EQ(BackBufferRgb(8, 40), 0x00FF00u);  // below the quad
    DWORD address = 0;
    Graphics::GetDevice()->GetSamplerState(0, D3DSAMP_ADDRESSU, &address);
    EXPECT_EQ(address, static_cast<DWORD>(D3DTADDRESS_CLAMP));

    Texture().Bind(0);  // an empty handle clears the stage
    IDirect3DBaseTexture9* bound = nullptr;
    Graphics::GetDevice()->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);
}

TEST_F(D3D9ResourcesTest, CreatedTexturesLockAndVolumeListsFill) {
    Texture texture;
    // Refused in turn: a width that is no power of two, a cube with unequal sides, and a fourth
    // argument of 3.
    EXPECT_FALSE(texture.Create(100, 64, TextureKind::RGBA, 1, false));
    EXPECT_FALSE(texture.Create(64, 32, TextureKind::CubeMap, 1, false));
    EXPECT_FALSE(texture.Create(64, 64, TextureKind::RGBA, 3, false));
    ASSERT_TRUE(texture.Create(64, 64, TextureKind::CubeMap, 1, false));
    {
        TextureLock lock(texture, false, true);
        void* data = nullptr;
        int32_t pitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
        // A cube has no single block of texels to describe, so GetInfo refuses it; its faces are
        // asked for one by one, numbered 0 to 5.
        EXPECT_FALSE(lock.GetInfo(data, pitch, slicePitch, bits, width, height, depth));
        EXPECT_FALSE(lock.GetFaceInfo(6, data, pitch, bits, width, height));
        ASSERT_TRUE(lock.GetFaceInfo(4, data, pitch, bits, width, height));
        EXPECT_EQ(width, 64);
        EXPECT_EQ(bits, 32);
        // 64 texels of 4 bytes make 256; a driver may pad its rows, so the pitch is only bounded
        // from below.
        EXPECT_GE(pitch, 256);
    }
    ASSERT_TRUE(texture.Create(128, 64, TextureKind::RGBA, 1, false));
    {
        TextureLock lock(texture, false, true);
        void* data = nullptr;
        int32_t pitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
        ASSERT_TRUE(lock.GetInfo(data, pitch, slicePitch, bits, width, height, depth));
        EXPECT_GE(pitch, 512);
        EXPECT_EQ(bits, 32);
        lock.SetTexelColor(3, 2, {0.5f, 1.0f, 1.0f, 1.0f});
        EXPECT_EQ(lock.GetTexel(3, 2), 0xFF00FFFFu);
    }

    for (int i = 0; i < 4; ++i) {
        const unsigned char* slices[] = {TestPngs::Grey0Png, TestPngs::Grey1Png, TestPngs::Grey2Png,
                                         TestPngs::Grey3Png};
        // The array above holds plain pointers, which no longer carry the length of their data, so
        // the sizes travel beside them.
        const size_t sizes[] = {sizeof(TestPngs::Grey0Png), sizeof(TestPngs::Grey1Png), sizeof(TestPngs::Grey2Png),
                                sizeof(TestPngs::Grey3Png)};
        ASSERT_TRUE(folder.Write("g" + std::to_string(i) + ".png", slices[i], sizes[i]));
    }
    ASSERT_TRUE(folder.Write("white.png", TestPngs::WhitePng));
    ASSERT_TRUE(folder.WriteText("grey.t3d", "g0.png\r\ng1.png\r\ng2.png\r\ng3.png\r\n"));
    ASSERT_TRUE(folder.WriteText("mixed.t3d", "g0.png\r\nwhite.png\r\n"));
    // Leaves the test here on a device without volume textures; the checks above have already run.
    if (!Graphics::VolumeTexturesAvailable) GTEST_SKIP() << "no volume textures";
    Texture volume;
    ASSERT_TRUE(volume.Load(folder.Path("grey.t3d"), TextureKind::RGB, true, true));
    // RGB was asked for, but grey slices give a texture of one 8-bit channel.
    EXPECT_EQ(volume.GetRecord()->kind, TextureKind::Alpha);
    EXPECT_EQ(volume.Depth(), 4);
    {
        TextureLock lock(volume, true, false);
        void* data = nullptr;
        int32_t pitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
        ASSERT_TRUE(lock.GetInfo(data, pitch, slicePitch, bits, width, height, depth));
        EXPECT_EQ(bits, 8);
        EXPECT_EQ(depth, 4);
        const auto* bytes = static_cast<const unsigned char*>(data);
        // A texel lies at slice * slicePitch + row * pitch + x: this is slice 2, row 0, x = 5, and
        // the next is slice 3, row 1, x = 1.
        EXPECT_EQ(bytes[2 * slicePitch + 5], 85);
        EXPECT_EQ(bytes[3 * slicePitch + pitch + 1], 153);
    }
    Texture mixed;
    EXPECT_FALSE(mixed.Load(folder.Path("mixed.t3d"), TextureKind::RGB, false, false));
}

TEST_F(D3D9ResourcesTest, BuffersDrawIndexedTriangles) {
    const ColouredVertex vertices[3] = {{-1, -1, 0, 0xFF0000FF}, {-1, 1, 0, 0xFF0000FF}, {1, -1, 0, 0xFF0000FF}};
    const uint16_t indices[3] = {0, 1, 2};
    VertexBuffer buffer;
    IndexBuffer indexBuffer;
    // 65536 is over the limit, while MaxIndices itself is accepted. The same object is then
    // created again with room for 3, which replaces the larger buffer.
    EXPECT_FALSE(indexBuffer.Create(65536, false, true));
    ASSERT_TRUE(indexBuffer.Create(IndexBuffer::MaxIndices, true, true));
    ASSERT_TRUE(indexBuffer.Create(3, false, true));
    ASSERT_TRUE(buffer.Create(3, ColouredFormat, 16, false, true));
    ASSERT_TRUE(Fill(buffer, vertices, 3));  // discard asked on a static buffer: locks without it
    ASSERT_TRUE(Fill(indexBuffer, indices, 3));
    EXPECT_TRUE(buffer.GetRecord()->filled);

    Graphics::UnbindTexture(0);
    Graphics::Clear(0xFF000000, true, true, false);
    buffer.Bind();
    Graphics::DrawIndexedTriangles(1);  // no index buffer bound: nothing
    Graphics::EndScene();
    EXPECT_EQ(BackBufferRgb(4, 60), 0u);
    // Reading pixels needed the scene ended, so the second attempt has a frame of its own. The
    // vertex buffer is not bound again: its binding lasts from the frame before.
    ASSERT_TRUE(Graphics::BeginFrame(0.01f, true, true));
    indexBuffer.Bind();
    Graphics::DrawIndexedTriangles(1);
    Graphics::EndScene();
    EXPECT_EQ(BackBufferRgb(4, 60), 0x0000FFu);
    EXPECT_EQ(BackBufferRgb(60, 4), 0u);

    // Unloading a bound buffer must clear both the renderer's own note of it and the device's
    // stream, or a later draw would reach for a buffer that is gone.
    buffer.Unload();
    EXPECT_EQ(Graphics::BoundVertexBuffer(), nullptr);
    IDirect3DVertexBuffer9* stream = nullptr;
    UINT offset = 0, stride = 0;
    Graphics::GetDevice()->GetStreamSource(0, &stream, &offset, &stride);
    EXPECT_EQ(stream, nullptr);
}

}  // namespace
