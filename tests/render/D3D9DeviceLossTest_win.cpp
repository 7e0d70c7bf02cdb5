/*
 * Drives the device through loss and reset with scripted cooperative levels and checks what
 * becomes of buffers and render targets. BeginFrameWith takes the levels from the script and
 * performs the reset; afterwards the resources exist again but are empty, so the tests fill, bind
 * and draw them anew and read pixels back. The cases are resources made during the loss, a lock
 * held open across a reset attempt, re-creation that fails at first, and worker threads that make
 * resources meanwhile.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "render/IndexBuffer.h"
#include "render/RenderTexture.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"
#include "tests/render/ColouredVertices.h"
#include "tests/render/D3D9TestSupport_win.h"

namespace {

using D3D9DeviceLossTest = D3D9DeviceTestBase;

const ColouredVertex LowerLeft[3] = {{-1, -1, 0.5f, 0xFF0000FF}, {-1, 1, 0.5f, 0xFF0000FF}, {1, -1, 0.5f, 0xFF0000FF}};
const uint16_t Indices[3] = {0, 1, 2};

// Draws the bound buffers' triangle on a black screen and ends the scene.
void DrawOnBlack(bool indexed) {
    Graphics::UnbindTexture(0);
    Graphics::Clear(0xFF000000, true, true, false);
    if (indexed)
        Graphics::DrawIndexedTriangles(1);
    else
        Graphics::DrawTriangles(1, 0);
    Graphics::EndScene();
}

// Clears the target green, then draws on black; false when the target cannot be begun.
bool DrawTargetAndTriangle(RenderTexture& target, bool indexed) {
    if (!target.Begin(false, 1, 100, nullptr, 0)) return false;
    Graphics::Clear(0xFF00FF00, true, true, false);
    target.End();
    DrawOnBlack(indexed);
    return true;
}

TEST_F(D3D9DeviceLossTest, BuffersAndTargetsMadeWhileLostLetTheResetSucceed) {
    // A new frame cannot begin while the scene is open, so it is ended before the scripted begin.
    Graphics::EndScene();
    ScriptedLevels ops{CooperativeLevel::Lost, CooperativeLevel::NeedsReset};
    // The first begin meets Lost and gives up; the second, below, meets NeedsReset and resets the
    // device.
    EXPECT_FALSE(D3D9::BeginFrameWith(ops, true));
    ASSERT_TRUE(Graphics::IsDeviceLost());
    VertexBuffer vertices;
    IndexBuffer indices;
    RenderTexture target;
    // Direct3D 9 refuses a Reset while default-pool resources exist, and dynamic buffers and
    // render targets belong to that pool. Creating them now must therefore not stand in the way of
    // the reset.
    ASSERT_TRUE(vertices.Create(3, ColouredFormat, 16, true, true));
    ASSERT_TRUE(indices.Create(3, true, true));
    ASSERT_TRUE(target.Create(16, 16, false));

    ASSERT_TRUE(D3D9::BeginFrameWith(ops, true));
    EXPECT_FALSE(Graphics::IsDeviceLost());
    ASSERT_TRUE(Fill(vertices, LowerLeft, 3));
    ASSERT_TRUE(Fill(indices, Indices, 3));
    vertices.Bind();
    indices.Bind();
    ASSERT_TRUE(DrawTargetAndTriangle(target, true));
    EXPECT_EQ(TargetPixel(target, 0, 8, 8), 0x00FF00u);
    EXPECT_EQ(BackBufferRgb(4, Height - 4), 0x0000FFu);
    // The opposite corner lies outside the triangle and must keep the black of the clear.
    EXPECT_EQ(BackBufferRgb(Width - 4, 4), 0u);
}

TEST_F(D3D9DeviceLossTest, TheResetWaitsForAnOpenBufferLock) {
    VertexBuffer vertices;
    ASSERT_TRUE(vertices.Create(3, ColouredFormat, 16, true, true));
    Graphics::EndScene();
    {
        // The lock lives only in this block. While it is open the begin must fail and leave the
        // device lost; once it closes, the same request succeeds.
        VertexBufferLock lock(vertices, true);
        void* data = nullptr;
        ASSERT_TRUE(lock.GetData(data));
        ScriptedLevels ops{CooperativeLevel::NeedsReset};
        EXPECT_FALSE(D3D9::BeginFrameWith(ops, true));
        EXPECT_TRUE(Graphics::IsDeviceLost());
        std::memcpy(data, LowerLeft, sizeof LowerLeft);  // the locked buffer is still there
    }
    ScriptedLevels ops{CooperativeLevel::NeedsReset};
    ASSERT_TRUE(D3D9::BeginFrameWith(ops, true));
    EXPECT_FALSE(vertices.GetRecord()->filled);  // made again, empty
    ASSERT_TRUE(Fill(vertices, LowerLeft, 3));
    vertices.Bind();
    DrawOnBlack(false);
    EXPECT_EQ(BackBufferRgb(4, Height - 4), 0x0000FFu);
}

TEST_F(D3D9DeviceLossTest, AFailedRecreationIsTriedAgainAtTheNextLockBindOrBegin) {
    VertexBuffer vertices;
    RenderTexture target;
    ASSERT_TRUE(vertices.Create(3, ColouredFormat, 16, true, true));
    ASSERT_TRUE(target.Create(16, 16, false));
    // Shapes that the device refuses, so that both re-creations after the reset fail.
    vertices.GetRecord()->vertexCount = 0;
    target.GetRecord()->width = 0;
    Graphics::EndScene();
    ScriptedLevels ops{CooperativeLevel::NeedsReset};
    // The begin succeeds although neither resource could be made again; that failure shows only
    // when they are used, in Fill and in Begin.
    ASSERT_TRUE(D3D9::BeginFrameWith(ops, true));
    EXPECT_FALSE(Fill(vertices, LowerLeft, 3));
    EXPECT_FALSE(target.Begin(false, 1, 100, nullptr, 0));

    // With the shapes valid again no further reset is needed: the next lock and the next Begin
    // create the resources themselves.
    vertices.GetRecord()->vertexCount = 3;
    target.GetRecord()->width = 16;
    ASSERT_TRUE(Fill(vertices, LowerLeft, 3));
    vertices.Bind();
    ASSERT_TRUE(DrawTargetAndTriangle(target, false));
    EXPECT_EQ(TargetPixel(target, 0, 8, 8), 0x00FF00u);
    EXPECT_EQ(BackBufferRgb(4, Height - 4), 0x0000FFu);
}

// Two workers make, fill and release buffers and targets while the main thread draws and resets
// the device over and over; every reset gets through between the workers' locks.
TEST_F(D3D9DeviceLossTest, WorkersMakeAndFillResourcesWhileTheMainThreadResets) {
    VertexBuffer drawn;
    ASSERT_TRUE(drawn.Create(3, ColouredFormat, 16, true, true));
    std::atomic<bool> stop{false};
    std::atomic<int> filled{0};
    // Captures the counters by reference, so both threads must be joined before this test returns.
    const auto work = [&stop, &filled](bool dynamic) {
        while (!stop) {
            VertexBuffer vertices;
            IndexBuffer indices;
            RenderTexture target;
            if (vertices.Create(3, ColouredFormat, 16, dynamic, true) && Fill(vertices, LowerLeft, 3) &&
                indices.Create(3, dynamic, true) && Fill(indices, Indices, 3))
                ++filled;
            // The result does not matter here. The target is destroyed at the end of each round,
            // so creation and release both run alongside the resets.
            target.Create(8, 8, false);
        }
    };
    // One worker makes dynamic buffers, the other static ones.
    std::thread first(work, true), second(work, false);
    constexpr int Resets = 20;
    int resets = 0;
    // At most 2000 attempts, so that resets which keep being refused end in a failed check and not
    // in an endless loop.
    for (int attempt = 0; attempt < 100 * Resets && resets < Resets; ++attempt) {
        Graphics::EndScene();
        ScriptedLevels ops{CooperativeLevel::NeedsReset};
        if (!D3D9::BeginFrameWith(ops, true)) {
            Sleep(1);  // the next frame, as the main loop would wait
            continue;
        }
        ++resets;
        // A reset empties the buffer, so it is filled again before it is bound.
        if (Fill(drawn, LowerLeft, 3)) drawn.Bind();
        Graphics::DrawTriangles(1, 0);
    }
    // Must come before the joins, since the workers loop until they see it.
    stop = true;
    first.join();
    second.join();
    EXPECT_EQ(resets, Resets);
    EXPECT_GT(filled, 0);

    // ASSERT returns from the test when it fails, so it is used only before the threads start and
    // after they are joined: destroying a joinable std::thread ends the process.
    ASSERT_TRUE(Fill(drawn, LowerLeft, 3));
    drawn.Bind();
    DrawOnBlack(false);
    EXPECT_EQ(BackBufferRgb(4, Height - 4), 0x0000FFu);
}

}  // namespace
