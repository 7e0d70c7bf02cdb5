/*
 * Exercises vertex and index buffers against a live OpenGL context, comparing what the renderer
 * remembers as bound with what OpenGL reports. The renderer skips a bind it believes is already in
 * place, so the tests change bindings directly through GLEntry to tell a skipped bind from a real
 * one. Others read back buffer contents or pixels, and the last releases a buffer from a thread
 * that has no context.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/IndexBuffer.h"
#include "render/VertexBuffer.h"
#include "render/gl/GLExtensions.h"
#include "tests/render/ColouredVertices.h"
#include "tests/render/gl/GLTestDevice_host.h"

namespace {

// Starts at -1 because a failed query leaves the variable untouched, and 0 is a meaningful answer:
// nothing bound.
GLint Binding(GLenum which) {
    GLint name = -1;
    glGetIntegerv(which, &name);
    return name;
}

using GLBuffersTest = GLDeviceTestBase;

TEST_F(GLBuffersTest, BindingSetsTheArraysAtTheirOffsets) {
    // Offsets add up in declaration order: position at 0, colour at 12, the texture coordinates at
    // 16 and 24, for a stride of 32. The two TexCoord elements go to texture units 0 and 1 in
    // turn.
    const VertexFormat format{{VertexElementType::Float3, VertexUsage::Position},
                              {VertexElementType::Color, VertexUsage::Color},
                              {VertexElementType::Float2, VertexUsage::TexCoord},
                              {VertexElementType::Float2, VertexUsage::TexCoord}};
    VertexBuffer buffer;
    ASSERT_TRUE(buffer.Create(3, format, 32, false, true));
    EXPECT_TRUE(buffer.GetFormat().Equals(format));
    buffer.Bind();
    EXPECT_EQ(Graphics::BoundVertexBuffer(), buffer.GetRecord());
    void* pointer = nullptr;
    glGetPointerv(GL_COLOR_ARRAY_POINTER, &pointer);
    // While a vertex buffer is bound, OpenGL stores the array pointer as a byte offset into it, so
    // the returned pointer is really a number.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), 12u);
    EXPECT_EQ(Binding(GL_COLOR_ARRAY_SIZE), 4);
    EXPECT_EQ(Binding(GL_COLOR_ARRAY_TYPE), GL_UNSIGNED_BYTE);
    EXPECT_EQ(Binding(GL_VERTEX_ARRAY_STRIDE), 32);
    for (GLuint unit = 0; unit < 2; ++unit) {
        // Texture coordinate arrays are queried per client unit, so the unit is selected first and
        // put back to 0 after the loop.
        GLEntry::glClientActiveTextureARB(GL_TEXTURE0 + unit);
        glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &pointer);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), 16u + 8u * unit);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    }
    GLEntry::glClientActiveTextureARB(GL_TEXTURE0);

    // A second bind of the bound buffer issues nothing; a lock forgets it, so the next bind binds.
    GLEntry::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    buffer.Bind();
    // Still 0 after Bind: the renderer compared its own record and never asked OpenGL, which is
    // why code that binds directly has to tell it.
    EXPECT_EQ(Binding(GL_ARRAY_BUFFER_BINDING_ARB), 0);
    { VertexBufferLock lock(buffer, false); }
    EXPECT_EQ(Graphics::BoundVertexBuffer(), nullptr);
    GLEntry::glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    buffer.Bind();
    EXPECT_NE(Binding(GL_ARRAY_BUFFER_BINDING_ARB), 0);

    // Unloading the bound buffer has to clear three things together: the renderer's record, the
    // OpenGL binding and the enabled vertex array. An array left enabled would make later draws
    // read from a buffer that is gone.
    buffer.Unload();
    EXPECT_EQ(Graphics::BoundVertexBuffer(), nullptr);
    EXPECT_EQ(Binding(GL_ARRAY_BUFFER_BINDING_ARB), 0);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
}

TEST_F(GLBuffersTest, LocksWriteWhatTheyHandOut) {
    VertexBuffer buffer;
    ASSERT_TRUE(buffer.Create(2, ColouredFormat, 16, true, false));
    // Creation only reserves storage; the record counts as filled once data has been written
    // through a lock.
    EXPECT_FALSE(buffer.GetRecord()->filled);
    const ColouredVertex vertices[2] = {{1, 2, 3, 0xFF0000FF}, {4, 5, 6, 0xFF00FF00}};
    ASSERT_TRUE(Fill(buffer, vertices, 2));
    EXPECT_TRUE(buffer.GetRecord()->filled);
    ColouredVertex back[2] = {};
    // Reads from whatever is bound to GL_ARRAY_BUFFER_ARB, so this relies on Fill leaving the
    // buffer bound.
    GLEntry::glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, sizeof(back), back);
    EXPECT_EQ(back[1].y, 5.0f);
    EXPECT_EQ(back[1].colour, 0xFF00FF00u);

    // Locking a handle that was never created is allowed; the lock simply hands out no memory, so
    // callers must check GetData before writing.
    VertexBuffer empty;
    VertexBufferLock emptyLock(empty, true);
    void* data = nullptr;
    EXPECT_FALSE(emptyLock.GetData(data));
}

TEST_F(GLBuffersTest, IndexCountsAboveTheLimitAreRefused) {
    IndexBuffer indices;
    ASSERT_TRUE(indices.Create(IndexBuffer::MaxIndices, false, true));
    EXPECT_EQ(indices.Count(), 65535u);
    GLint bytes = 0;
    GLEntry::glGetBufferParameterivARB(GL_ELEMENT_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &bytes);
    // Indices are 16-bit, two bytes each, so the largest buffer takes 131070 bytes. The size query
    // goes through the current element array binding, which Create leaves on the new buffer.
    EXPECT_EQ(bytes, 2 * 65535);
    EXPECT_FALSE(indices.Create(65536, false, true));
    // A refused creation does not keep the buffer the handle held before.
    EXPECT_TRUE(indices.IsEmpty());
}

TEST_F(GLBuffersTest, IndexedTrianglesDrawAndRebindAfterImmediateDrawing) {
    // Clockwise on screen, as the default cull mode keeps.
    const ColouredVertex vertices[4] = {
        {-1, -1, 0, 0xFF0000FF}, {-1, 1, 0, 0xFF0000FF}, {1, -1, 0, 0xFF0000FF}, {1, 1, 0, 0xFF0000FF}};
    // Vertices 0, 1, 2 are lower left, upper left and lower right, so the triangle covers the
    // lower left half of the screen.
    const uint16_t firstHalf[3] = {0, 1, 2};
    VertexBuffer buffer;
    IndexBuffer indices;
    ASSERT_TRUE(buffer.Create(4, ColouredFormat, 16, false, true));
    ASSERT_TRUE(indices.Create(3, false, true));
    ASSERT_TRUE(Fill(buffer, vertices, 4));
    ASSERT_TRUE(Fill(indices, firstHalf, 3));

    Graphics::Clear(0xFF000000, true, true, false);
    buffer.Bind();
    Graphics::DrawIndexedTriangles(1);  // no index buffer bound: nothing
    EXPECT_EQ(PixelAt(2, 29), 0xFF000000u);
    indices.Bind();
    // Immediate drawing binds no buffers behind the handles' backs and says so.
    GLEntry::glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    // Without this the renderer would still take the index buffer for bound and the next Bind
    // could be skipped, leaving the draw without indices.
    Graphics::ForgetBoundBuffers();
    buffer.Bind();
    indices.Bind();
    EXPECT_NE(Binding(GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB), 0);
    Graphics::DrawIndexedTriangles(1);
    EXPECT_EQ(PixelAt(2, 29), 0xFF0000FFu);  // lower left: inside
    EXPECT_EQ(PixelAt(29, 2), 0xFF000000u);  // upper right: outside

    Graphics::Clear(0xFF000000, true, true, false);
    // The arguments are the triangle count and the first vertex. Pixel (29, 2) lies inside this
    // triangle, so black there shows culling and not a miss.
    Graphics::DrawTriangles(1, 1);  // vertices 1, 2, 3: counter-clockwise, culled
    EXPECT_EQ(PixelAt(29, 2), 0xFF000000u);
    Graphics::DrawTriangles(1, 0);
    EXPECT_EQ(PixelAt(2, 29), 0xFF0000FFu);
    indices.Unload();
    EXPECT_EQ(Graphics::BoundIndexBuffer(), nullptr);
    EXPECT_EQ(Binding(GL_ELEMENT_ARRAY_BUFFER_BINDING_ARB), 0);
}

TEST_F(GLBuffersTest, ReleasedRecordsAreForgottenAndTheirBuffersDeleted) {
    VertexBuffer buffer;
    ASSERT_TRUE(buffer.Create(4, ColouredFormat, 16, false, true));
    buffer.Bind();
    const auto name = static_cast<GLuint>(Binding(GL_ARRAY_BUFFER_BINDING_ARB));
    // Copying a handle shares the record and raises its count; the OpenGL buffer lives until the
    // last handle lets go.
    VertexBuffer shared = buffer;
    EXPECT_EQ(buffer.GetRecord()->referenceCount, 2);
    buffer.Release();  // not the last reference: the binding stays
    EXPECT_EQ(Graphics::BoundVertexBuffer(), shared.GetRecord());
    // The last reference goes on a thread without a context. The renderer forgets the binding at
    // once, but the OpenGL name has to wait for the context's thread.
    std::thread worker([&shared] { shared.Release(); });
    worker.join();
    EXPECT_EQ(Graphics::BoundVertexBuffer(), nullptr);
    EXPECT_TRUE(GLEntry::glIsBufferARB(name));  // the worker could not delete it
    VertexBuffer next;
    ASSERT_TRUE(next.Create(4, ColouredFormat, 16, false, true));  // the context's thread catches up
    EXPECT_FALSE(GLEntry::glIsBufferARB(name));
}

}  // namespace
