#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "render/Graphics.h"
#include "render/TextureLock.h"
#include "render/VertexBuffer.h"
#include "tests/render/ColouredVertices.h"
#include "tests/render/gl/GLTestDevice_host.h"

namespace {

// A vertex of a textured, coloured triangle list in window pixels.
struct TexturedVertex {
    float x, y, z;
    PackedColor colour;
    float u, v;
};
static_assert(sizeof(TexturedVertex) == 24);

const VertexFormat TexturedFormat{{VertexElementType::Float3, VertexUsage::Position},
                                  {VertexElementType::Color, VertexUsage::Color},
                                  {VertexElementType::Float2, VertexUsage::TexCoord}};

// Two triangles over the rectangle, white, the whole texture across it.
void Rectangle(float left, float top, float right, float bottom, TexturedVertex (&out)[6]) {
    const TexturedVertex corners[4] = {{left, top, 0, 0xFFFFFFFF, 0, 0},
                                       {right, top, 0, 0xFFFFFFFF, 1, 0},
                                       {right, bottom, 0, 0xFFFFFFFF, 1, 1},
                                       {left, bottom, 0, 0xFFFFFFFF, 0, 1}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) out[i] = corners[order[i]];
}

// A 4 by 4 RGBA texture of one 0xAARRGGBB colour, filled through a lock.
bool MakeFilledTexture(Texture& texture, uint32_t colour) {
    if (!texture.Create(4, 4, TextureKind::RGBA, 1, false)) return false;
    TextureLock lock(texture, false, true);
    void* data = nullptr;
    int32_t rowPitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
    if (!lock.GetInfo(data, rowPitch, slicePitch, bits, width, height, depth)) return false;
    for (int32_t i = 0; i < width * height; ++i) std::memcpy(static_cast<unsigned char*>(data) + i * 4, &colour, 4);
    return true;
}

bool MakeFilledRectangle(VertexBuffer& buffer, float left, float right) {
    TexturedVertex vertices[6];
    Rectangle(left, 0, right, 32, vertices);
    return buffer.Create(6, TexturedFormat, sizeof(TexturedVertex), false, true) && Fill(buffer, vertices, 6);
}

// Pixel projection over the 32 by 32 window, nothing culled or depth-tested.
void Begin2DDrawing() {
    Graphics::Clear(0xFF000000, true, true, false);
    Graphics::Begin2DFullScreen();
    Graphics::SetCullMode(CullMode::None);
    Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
}

void DrawRectangle(const VertexBuffer& buffer, const Texture& texture) {
    texture.Bind(0);
    buffer.Bind();
    Graphics::DrawTriangles(2, 0);
}

using GLWorkerThreadsTest = GLDeviceTestBase;

// The worker never reaches OpenGL: its creation and fills wait for the context's thread, which does
// them at the first bind, and the worker's locks never wait for a frame.
TEST_F(GLWorkerThreadsTest, ATextureAndABufferMadeOnAWorkerDrawOnTheMainThread) {
    Texture texture;
    VertexBuffer buffer;
    bool made = false;
    std::thread worker([&] { made = MakeFilledTexture(texture, 0xFF112233u) && MakeFilledRectangle(buffer, 0, 16); });
    worker.join();
    ASSERT_TRUE(made);
    EXPECT_FALSE(texture.HasNoDeviceObject());

    Begin2DDrawing();
    DrawRectangle(buffer, texture);
    EXPECT_EQ(PixelAt(8, 16), 0xFF332211u);  // 0xAABBGGRR of 0xAARRGGBB 0xFF112233
    EXPECT_EQ(PixelAt(24, 16), 0xFF000000u);

    // A worker's refill reaches the frame's start.
    std::thread refill([&] { made = MakeFilledTexture(texture, 0xFF00FF00u) && MakeFilledRectangle(buffer, 16, 32); });
    refill.join();
    ASSERT_TRUE(made);
    EXPECT_TRUE(Graphics::BeginFrame(0.0f, true, true));
    Begin2DDrawing();
    DrawRectangle(buffer, texture);
    EXPECT_EQ(PixelAt(24, 16), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(8, 16), 0xFF000000u);
}

// The context's thread never uploads a copy that a worker's open lock may be writing.
TEST_F(GLWorkerThreadsTest, AnUploadWaitsWhileAWorkersLockIsOpen) {
    Texture texture;
    VertexBuffer buffer;
    ASSERT_TRUE(MakeFilledRectangle(buffer, 0, 32));
    std::promise<void> written, drawn;
    std::thread worker([&] {
        EXPECT_TRUE(MakeFilledTexture(texture, 0xFFFF0000u));  // its upload waits for the context
        TextureLock open(texture, false, true);
        void* data = nullptr;
        int32_t rowPitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
        ASSERT_TRUE(open.GetInfo(data, rowPitch, slicePitch, bits, width, height, depth));
        const uint32_t green = 0xFF00FF00u;
        for (int32_t i = 0; i < width * height; ++i) std::memcpy(static_cast<unsigned char*>(data) + i * 4, &green, 4);
        written.set_value();
        drawn.get_future().wait();
    });
    written.get_future().wait();
    Begin2DDrawing();
    DrawRectangle(buffer, texture);
    EXPECT_NE(PixelAt(8, 16), 0xFF00FF00u);  // the lock is still open: not uploaded
    drawn.set_value();
    worker.join();
    EXPECT_TRUE(Graphics::BeginFrame(0.0f, true, true));
    Begin2DDrawing();
    DrawRectangle(buffer, texture);
    EXPECT_EQ(PixelAt(8, 16), 0xFF00FF00u);
}

TEST_F(GLWorkerThreadsTest, AWorkerReleaseBeforeTheContextCaughtUpLeavesNothingBehind) {
    std::thread worker([] {
        Texture texture;
        VertexBuffer buffer;
        EXPECT_TRUE(MakeFilledTexture(texture, 0xFFFFFFFFu));
        EXPECT_TRUE(MakeFilledRectangle(buffer, 0, 32));
        texture.Release();
        buffer.Release();
    });
    worker.join();
    EXPECT_TRUE(Graphics::BeginFrame(0.0f, true, true));  // no step for the freed objects runs
    Texture later;
    ASSERT_TRUE(MakeFilledTexture(later, 0xFF0000FFu));
    later.Bind(0);
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(name)));
}

// Two workers create, fill and release textures and buffers while the main thread draws what they
// hand over. Run under ThreadSanitizer by the tsan preset.
TEST_F(GLWorkerThreadsTest, TwoWorkersMakeAndReleaseWhileTheMainThreadDraws) {
    constexpr int Rounds = 40;
    struct Handed {
        std::mutex lock;
        Texture texture;
        VertexBuffer buffer;
    } handed[2];
    std::atomic<int> running{2};
    const uint32_t colours[2] = {0xFFFF0000u, 0xFF0000FFu};
    auto work = [&](int index) {
        for (int round = 0; round < Rounds; ++round) {
            Texture texture;
            VertexBuffer buffer;
            IndexBuffer indices;
            const uint16_t order[3] = {0, 1, 2};
            const bool made = MakeFilledTexture(texture, colours[index]) &&
                              MakeFilledRectangle(buffer, index * 16.0f, index * 16.0f + 16) &&
                              indices.Create(3, true, true) && Fill(indices, order, 3);
            EXPECT_TRUE(made);
            {
                std::lock_guard<std::mutex> guard(handed[index].lock);
                handed[index].texture = texture;
                handed[index].buffer = buffer;
            }
            // Buffers are released before their handles go, which leaves the binding records to
            // the thread that draws.
            texture.Release();
            buffer.Release();
            indices.Release();
        }
        --running;
    };
    std::thread first(work, 0), second(work, 1);
    while (running.load() > 0) {
        Graphics::BeginFrame(0.0f, true, true);
        Begin2DDrawing();
        for (Handed& slot : handed) {
            std::lock_guard<std::mutex> guard(slot.lock);
            DrawRectangle(slot.buffer, slot.texture);
        }
        Graphics::EndScene();
    }
    first.join();
    second.join();

    Begin2DDrawing();
    for (Handed& slot : handed) DrawRectangle(slot.buffer, slot.texture);
    EXPECT_EQ(PixelAt(8, 16), 0xFF0000FFu);   // red, 0xAARRGGBB 0xFFFF0000
    EXPECT_EQ(PixelAt(24, 16), 0xFFFF0000u);  // blue
    for (Handed& slot : handed) {
        slot.texture.Release();
        slot.buffer.Release();
    }
}

}  // namespace
