/*
 * Checks on a real Direct3D 9 device that the device's own state agrees with the buffer handles.
 * The first test compares stream 0 before and after handles are copied, locked and destroyed, then
 * draws with it; the second compares the vertex declarations that two buffers of one format set.
 * Both read the device through small helpers that return pointers for comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/D3D9Resources.h"
#include "render/IndexBuffer.h"
#include "render/VertexBuffer.h"
#include "tests/render/ColouredVertices.h"
#include "tests/render/D3D9TestSupport_win.h"

namespace {

using D3D9BuffersTest = D3D9DeviceTestBase;

const ColouredVertex LowerLeft[3] = {{-1, -1, 0.5f, 0xFF0000FF}, {-1, 1, 0.5f, 0xFF0000FF}, {1, -1, 0.5f, 0xFF0000FF}};

// GetStreamSource adds a reference, which is given back at once. The returned pointer is not owned
// and serves only to be compared; keeping the reference would hold the buffer alive after its last
// handle.
IDirect3DVertexBuffer9* StreamZero() {
    IDirect3DVertexBuffer9* stream = nullptr;
    UINT offset = 0, stride = 0;
    Graphics::GetDevice()->GetStreamSource(0, &stream, &offset, &stride);
    if (stream) stream->Release();
    return stream;
}

// Not owned by the caller either, for the same reason as in StreamZero.
IDirect3DVertexDeclaration9* CurrentDeclaration() {
    IDirect3DVertexDeclaration9* declaration = nullptr;
    Graphics::GetDevice()->GetVertexDeclaration(&declaration);
    if (declaration) declaration->Release();
    return declaration;
}

TEST_F(D3D9BuffersTest, CopiesComeAndGoWhileTheBufferStaysBound) {
    std::vector<VertexBuffer> buffers(1);
    ASSERT_TRUE(buffers[0].Create(3, ColouredFormat, 16, true, true));
    ASSERT_TRUE(Fill(buffers[0], LowerLeft, 3));
    buffers[0].Bind();
    IDirect3DVertexBuffer9* const bound = StreamZero();
    ASSERT_NE(bound, nullptr);

    { const VertexBuffer copy(buffers[0]); }
    EXPECT_EQ(StreamZero(), bound);
    { const VertexBufferLock lock(buffers[0], false); }  // the lock holds a copy
    EXPECT_EQ(StreamZero(), bound);
    for (int i = 0; i < 8; ++i) buffers.push_back(buffers[0]);  // growing moves or copies the handles
    EXPECT_EQ(StreamZero(), bound);
    EXPECT_EQ(Graphics::BoundVertexBuffer(), buffers[0].GetRecord());

    Graphics::UnbindTexture(0);
    Graphics::Clear(0xFF000000, true, true, false);
    Graphics::DrawTriangles(1, 0);
    Graphics::EndScene();
    // Four pixels in from the lower-left corner is inside the triangle; a lost binding would leave
    // the black of the clear.
    EXPECT_EQ(BackBufferRgb(4, Height - 4), 0x0000FFu);

    buffers.clear();  // the last handle unbinds
    EXPECT_EQ(StreamZero(), nullptr);
    EXPECT_EQ(Graphics::BoundVertexBuffer(), nullptr);
}

TEST_F(D3D9BuffersTest, BuffersOfOneFormatShareTheCachedDeclaration) {
    VertexBuffer first, second;
    ASSERT_TRUE(first.Create(3, ColouredFormat, 16, false, true));
    // Size and usage differ from the first buffer on purpose; the format is what the two have in
    // common.
    ASSERT_TRUE(second.Create(30, ColouredFormat, 16, true, true));
    first.Bind();
    IDirect3DVertexDeclaration9* const shared = CurrentDeclaration();
    ASSERT_NE(shared, nullptr);
    second.Bind();
    EXPECT_EQ(CurrentDeclaration(), shared);
    // With no declaration set on the device, SetVertexFormat has to bring back the same cached
    // object.
    Graphics::GetDevice()->SetVertexDeclaration(nullptr);
    Graphics::SetVertexFormat(ColouredFormat);
    EXPECT_EQ(CurrentDeclaration(), shared);

    // The buffers hold their own references: the cache may go first.
    Graphics::ClearDeclarationCache();
    first.Bind();
    EXPECT_EQ(CurrentDeclaration(), shared);
}

}  // namespace
