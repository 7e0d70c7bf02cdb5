/*
 * Maps world points to pixels and back through the view and projection matrices, and casts a mouse
 * pixel into the world. The first two functions share one viewport convention, so each undoes the
 * other in x and y. The ray takes no projection matrix: two fixed tangent factors set its spread.
 */
#include "core/ScreenProjection.h"

#include "core/MathConstants.h"

#include <cmath>

namespace {
constexpr float PickDistance = 12000.0f;
}  // namespace

bool ProjectToScreen(Vec3& out, const Matrix4& view, const Matrix4& projection, const Viewport& viewport, Vec3 p) {
    const Vec4 clip = Matrix4::Transform(projection, Matrix4::Transform(view, {p.x, p.y, p.z, 1.0f}));
    if (std::fabs(clip.w) < 1e-5f) {
        return false;
    }
    // The flipped sign puts n.x = 1 at the left edge of the viewport and -1 at the right.
    const Vec3 n = {clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
    const float width = static_cast<float>(static_cast<uint32_t>(viewport.width));
    const float height = static_cast<float>(static_cast<uint32_t>(viewport.height));
    out = {(1.0f - n.x) * width * 0.5f + static_cast<float>(viewport.x),
           (n.y + 1.0f) * height * 0.5f + static_cast<float>(viewport.y), (n.z + 1.0f) * 0.5f};
    return true;
}

void UnprojectFromScreen(Vec3& out, const Matrix4& view, const Matrix4& projection, const Viewport& viewport, float sx,
                         float sy, float depth) {
    const float width = static_cast<float>(static_cast<uint32_t>(viewport.width));
    const float height = static_cast<float>(static_cast<uint32_t>(viewport.height));
    // In an 800 wide viewport at x = 0, sx = 200 gives -2 * (0.25 - 0.5) = 0.5, which
    // ProjectToScreen turns back into 200.
    const Vec4 device = {-2.0f * ((sx - static_cast<float>(viewport.x)) / width - 0.5f),
                         2.0f * ((sy - static_cast<float>(viewport.y)) / height - 0.5f), depth, 1.0f};
    const Vec4 q = Matrix4::Transform(Matrix4::Inverse(Matrix4::Multiply(projection, view)), device);
    out = {q.x / q.w, q.y / q.w, q.z / q.w};
}

void ScreenToWorldRay(Vec3& out, const Matrix4& view, uint32_t width, uint32_t height, float sx, float sy) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float k = h / w;
    // The centre pixel gives x = y = 0. PickDistance also scales the view z, so an off-centre
    // point lies farther than 12000 from the eye.
    const float x = (sx / (w * 0.5f) - 1.0f) * std::tan(Pi * 0.20277778f) * k;
    const float y = (1.0f - sy / (h * 0.5f)) * std::tan(k * Pi * 0.16944444f);
    out = Matrix4::TransformPoint(Matrix4::Inverse(view), {PickDistance * x, PickDistance * y, PickDistance});
}
