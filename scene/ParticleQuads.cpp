/*
 * Turns a position or four corners into the vertices and indices of a textured quad in the
 * caller's buffers. BuildParticleQuad works out camera-facing corners from the current view basis
 * and hands them to BuildCornerQuad, so both share one corner order and index pattern.
 */
#include "scene/ParticleQuads.h"

#include "core/Matrix3.h"
#include "scene/ViewBasis.h"

namespace {

// At t = 1 the result is the birth value, at 0 the death value, so t is the share of life left.
float Mix(float death, float birth, float t) { return death * (1.0f - t) + birth * t; }

// Two triangles sharing the diagonal from corner 0 to corner 2; base 4 gives 4, 5, 6 and 4, 6, 7.
void WriteIndices(uint16_t* indices, uint16_t base) {
    const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) indices[i] = static_cast<uint16_t>(base + order[i]);
}

}  // namespace

PackedColor BlendParticleColour(ColorRGBA birth, ColorRGBA death, float t) {
    return PackColor(Mix(death.r, birth.r, t), Mix(death.g, birth.g, t), Mix(death.b, birth.b, t),
                     Mix(death.a, birth.a, t));
}

void BuildCornerQuad(QuadVertex* vertices, uint16_t* indices, uint16_t base, const Vec3 corners[4],
                     PackedColor colour) {
    const float u[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float v[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i].x, corners[i].y, corners[i].z, u[i], v[i], colour};
    WriteIndices(indices, base);
}

void BuildParticleQuad(QuadVertex* vertices, uint16_t* indices, uint16_t base, Vec3 position, ColorRGBA birth,
                       ColorRGBA death, float t, float scale, float rotation) {
    Vec3 right = GetViewRight();
    Vec3 up = GetViewUp();
    if (rotation != 0.0f) {
        const Matrix3 turn = Matrix3::FromAxisAngle(-Vec3::Cross(right, up), rotation);
        right = Matrix3::Transform(turn, right);
        up = Matrix3::Transform(turn, up);
    }
    if (scale != 1.0f) {
        right = right * scale;
        up = up * scale;
    }
    // Goes round from the upper left, matching the texture coordinates; scale 3 makes a side of 6.
    const Vec3 corners[4] = {position + up - right, position + up + right, position - up + right,
                             position - up - right};
    BuildCornerQuad(vertices, indices, base, corners, BlendParticleColour(birth, death, t));
}
