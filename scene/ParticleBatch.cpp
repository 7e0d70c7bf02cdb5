/*
 * Gathers quads and lines in vectors, then copies each full or final batch into shared buffers and
 * draws it. The buffers are counted by user, created by the first acquire and freed by the last
 * release, so batches must be drawn between the two. A failed copy sets the batch's own flag,
 * which makes later adds and Finish do nothing.
 */
#include "scene/ParticleBatch.h"

#include "render/BufferBinding.h"
#include "render/IndexBuffer.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

#include <cstring>
#include <memory>

namespace {

constexpr int QuadVertices = QuadsPerBatch * 4;
constexpr int QuadIndices = QuadsPerBatch * 6;
constexpr int LinesPerBatch = 250;
constexpr int LineVertices = LinesPerBatch * 2;

struct SharedBuffers {
    VertexBuffer quadVertices;
    IndexBuffer quadIndices;
    VertexBuffer lineVertices;
};

int g_batchUsers = 0;
std::unique_ptr<SharedBuffers> g_buffers;

// Checks no sizes: the elements must fit the buffer and match its format. The lock goes out of
// scope on return, before the caller draws.
template <typename Buffer, typename Element>
bool CopyInto(const Buffer& buffer, const std::vector<Element>& elements) {
    BufferLock<Buffer> lock(buffer, true);
    void* data = nullptr;
    if (!lock.GetData(data)) return false;
    std::memcpy(data, elements.data(), elements.size() * sizeof(Element));
    return true;
}

}  // namespace

void AcquireParticleBuffers() {
    if (g_batchUsers++ > 0) return;
    g_buffers = std::make_unique<SharedBuffers>();
    const VertexFormat quadFormat = {{VertexElementType::Float3, VertexUsage::Position},
                                     {VertexElementType::Float2, VertexUsage::TexCoord},
                                     {VertexElementType::Color, VertexUsage::Color}};
    const VertexFormat lineFormat = {{VertexElementType::Float3, VertexUsage::Position},
                                     {VertexElementType::Color, VertexUsage::Color}};
    g_buffers->quadVertices.Create(QuadVertices, quadFormat, quadFormat.Stride(), true, true);
    g_buffers->quadIndices.Create(QuadIndices, true, true);
    g_buffers->lineVertices.Create(LineVertices, lineFormat, lineFormat.Stride(), true, true);
}

void ReleaseParticleBuffers() {
    // The first test keeps a surplus release from taking the count below zero.
    if (g_batchUsers > 0 && --g_batchUsers == 0) g_buffers.reset();
}

// Only a reference is kept, so the texture must outlive the batch. Reserving a full batch up front
// means adding quads does not reallocate.
QuadBatch::QuadBatch(const Texture& passTexture) : texture(passTexture) {
    vertices.reserve(QuadVertices);
    indices.reserve(QuadIndices);
}

bool QuadBatch::MakeRoom() {
    // A full batch is drawn only when another quad arrives; exactly 200 quads wait for Finish.
    // That draw may fail, hence the second check of the flag.
    if (!failed && vertices.size() == QuadVertices) DrawBatch();
    if (failed) return false;
    vertices.resize(vertices.size() + 4);
    indices.resize(indices.size() + 6);
    return true;
}

void QuadBatch::AddParticle(Vec3 position, ColorRGBA birth, ColorRGBA death, float t, float scale, float rotation) {
    if (!MakeRoom()) return;
    // Indices count from the start of the batch: the third quad begins at 12 - 4 = 8. The highest
    // base is 796, which fits 16 bits.
    const std::size_t base = vertices.size() - 4;
    BuildParticleQuad(&vertices[base], &indices[indices.size() - 6], static_cast<uint16_t>(base), position, birth,
                      death, t, scale, rotation);
}

void QuadBatch::AddCorners(const Vec3 corners[4], PackedColor colour) {
    if (!MakeRoom()) return;
    const std::size_t base = vertices.size() - 4;
    BuildCornerQuad(&vertices[base], &indices[indices.size() - 6], static_cast<uint16_t>(base), corners, colour);
}

void QuadBatch::Finish() {
    if (!failed && !vertices.empty()) DrawBatch();
}

void QuadBatch::DrawBatch() {
    if (!g_buffers || !CopyInto(g_buffers->quadIndices, indices) || !CopyInto(g_buffers->quadVertices, vertices)) {
        // The gathered quads stay in the vectors, and the flag keeps them from being tried again.
        failed = true;
        return;
    }
    texture.Bind(0);
    g_buffers->quadVertices.Bind();
    g_buffers->quadIndices.Bind();
    // Each quad has six indices, so a full batch of 1200 draws 400 triangles.
    Graphics::DrawIndexedTriangles(static_cast<uint32_t>(indices.size() / 3));
    // Emptying both restarts the indices at zero and makes a second Finish, such as the
    // destructor's, draw nothing. The capacity is kept for the next batch.
    vertices.clear();
    indices.clear();
}

LineBatch::LineBatch() { vertices.reserve(LineVertices); }

void LineBatch::Add(Vec3 from, Vec3 to, PackedColor colour) {
    // Vertices are added in pairs and the limit of 500 is even, so the size meets it exactly and a
    // line is not split between batches.
    if (!failed && vertices.size() == LineVertices) DrawBatch();
    if (failed) return;
    vertices.push_back({from.x, from.y, from.z, colour});
    vertices.push_back({to.x, to.y, to.z, colour});
}

void LineBatch::Finish() {
    if (!failed && !vertices.empty()) DrawBatch();
}

void LineBatch::DrawBatch() {
    // Missing shared buffers count as a failure too, so lines added without an acquire are
    // dropped.
    if (!g_buffers || !CopyInto(g_buffers->lineVertices, vertices)) {
        failed = true;
        return;
    }
    g_buffers->lineVertices.Bind();
    Graphics::DrawLines(static_cast<uint32_t>(vertices.size() / 2));
    vertices.clear();
}
