/*
 * Checks on the OpenGL test device that buffer handles share one reference-counted record.
 * Copying, moving and destroying handles must keep the count right and leave the buffer bound
 * until its last handle goes. One test proves the binding by drawing with it and reading a pixel;
 * the other follows a single record through move construction and move assignment.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "render/BufferBinding.h"
#include "render/IndexBuffer.h"
#include "render/VertexBuffer.h"
#include "tests/render/ColouredVertices.h"
#include "tests/render/gl/GLTestDevice_host.h"

namespace {

using BufferHandleTest = GLDeviceTestBase;

constexpr PackedColor Blue = 0xFF0000FF;
const ColouredVertex LowerLeft[3] = {{-1, -1, 0, Blue}, {-1, 1, 0, Blue}, {1, -1, 0, Blue}};
const uint16_t Indices[3] = {0, 1, 2};

// The lower-left pixel after drawing the bound buffers over black.
uint32_t DrawBound(bool indexed) {
    // Black first, so that blue left by an earlier draw cannot pass for a new one.
    Graphics::Clear(0xFF000000, true, true, false);
    if (indexed)
        Graphics::DrawIndexedTriangles(1);
    else
        Graphics::DrawTriangles(1, 0);
    return PixelAt(2, 29);
}

TEST_F(BufferHandleTest, CopiesComeAndGoWhileTheBufferStaysBound) {
    std::vector<VertexBuffer> vertices(1);
    IndexBuffer indices;
    ASSERT_TRUE(vertices[0].Create(3, ColouredFormat, 16, false, true));
    ASSERT_TRUE(indices.Create(3, false, true));
    ASSERT_TRUE(Fill(vertices[0], LowerLeft, 3));
    ASSERT_TRUE(Fill(indices, Indices, 3));
    vertices[0].Bind();
    indices.Bind();

    { const VertexBuffer copy(vertices[0]); }
    { const IndexBuffer copy(indices); }
    // Both copies above are gone by now; had their destructors unbound the buffers, these draws
    // would leave the pixel black.
    EXPECT_EQ(DrawBound(false), 0xFF0000FFu);
    EXPECT_EQ(DrawBound(true), 0xFF0000FFu);

    // A growing list of handles moves or copies them and destroys the old ones.
    for (int i = 0; i < 8; ++i) vertices.push_back(vertices[0]);
    // The first handle plus the eight pushed ones. Handles destroyed while the vector grew must
    // have given their references back.
    EXPECT_EQ(vertices[0].GetRecord()->referenceCount, 9);
    EXPECT_EQ(Graphics::BoundVertexBuffer(), vertices[0].GetRecord());
    EXPECT_EQ(DrawBound(false), 0xFF0000FFu);

    // The last handle does unbind.
    vertices.clear();
    EXPECT_EQ(Graphics::BoundVertexBuffer(), nullptr);
    // Unbinding must also switch off the vertex array state, or a later draw could still read from
    // it.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
}

TEST_F(BufferHandleTest, MovesHandTheReferenceOver) {
    VertexBuffer first;
    ASSERT_TRUE(first.Create(3, ColouredFormat, 16, false, true));
    VertexBufferRecord* const record = first.GetRecord();
    VertexBuffer second(std::move(first));
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(second.GetRecord(), record);
    // A move hands over the existing reference, so the count stays at 1 and does not pass through
    // the moved-from handle again when that is destroyed.
    EXPECT_EQ(record->referenceCount, 1);

    VertexBuffer third;
    ASSERT_TRUE(third.Create(3, ColouredFormat, 16, false, true));
    third = std::move(second);  // the third's own buffer goes
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_EQ(third.GetRecord(), record);
    EXPECT_EQ(record->referenceCount, 1);
    // Two records were created; the one that third held before the assignment must have left the
    // registry.
    EXPECT_EQ(RegistryOf<VertexBufferRecord>().Count(), 1u);
}

}  // namespace
