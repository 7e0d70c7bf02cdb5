#pragma once

#include "core/Vec3.h"
#include "render/PackedColor.h"
#include "scene/ParticleQuads.h"

#include <cstdint>
#include <vector>

class Texture;

// The shared dynamic buffers every particle pass draws through: made with the first particle
// manager, freed with the last.
void AcquireParticleBuffers();
void ReleaseParticleBuffers();

// Gathers the quads of one pass and draws them through the shared buffers in batches of at most
// 200 quads, each batch with the pass's texture (untextured when the handle is empty). A failed
// buffer lock ends the pass: later quads are dropped. The last batch is drawn by Finish or the
// destructor.
class QuadBatch {
public:
    explicit QuadBatch(const Texture& texture);
    ~QuadBatch() { Finish(); }
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void AddParticle(Vec3 position, ColorRGBA birth, ColorRGBA death, float t, float scale, float rotation);
    void AddCorners(const Vec3 corners[4], PackedColor colour);
    void Finish();

private:
    // Room for one more quad, drawing a full batch first; false once the pass has failed.
    bool MakeRoom();
    void DrawBatch();

    const Texture& texture;
    std::vector<QuadVertex> vertices;
    std::vector<uint16_t> indices;
    bool failed = false;
};

// The same for coloured lines, 250 a batch, untextured.
class LineBatch {
public:
    LineBatch();
    ~LineBatch() { Finish(); }
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    void Add(Vec3 from, Vec3 to, PackedColor colour);
    void Finish();

private:
    struct LineVertex {
        float x, y, z;
        PackedColor colour;
    };
    static_assert(sizeof(LineVertex) == 16, "LineVertex must match the line buffer's vertex format");

    void DrawBatch();

    std::vector<LineVertex> vertices;
    bool failed = false;
};
