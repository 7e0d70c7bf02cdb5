/*
 * Keeps one view basis shared by all callers, replaced as a whole or left alone.
 */
#include "scene/ViewBasis.h"

namespace {

Vec3 g_up = {0.0f, 0.0f, 1.0f};
Vec3 g_right = {0.0f, 1.0f, 0.0f};
Vec3 g_forward = {1.0f, 0.0f, 0.0f};

constexpr float DegenerateLength = 1e-6f;

}  // namespace

Vec3 GetViewUp() { return g_up; }
Vec3 GetViewRight() { return g_right; }
Vec3 GetViewForward() { return g_forward; }

void UpdateViewBasis(Vec3 eye, Vec3 target) {
    const Vec3 forward = target - eye;
    const Vec3 right = Vec3::Cross({0.0f, 0.0f, 1.0f}, forward);
    // The cross product's length is |forward| times the sine of its angle to Z, so scaling by
    // |forward| makes the test independent of distance.
    if (right.Length() <= DegenerateLength * forward.Length()) return;
    const Vec3 up = Vec3::Cross(forward, right);
    g_forward = forward.Normalized();
    g_right = right.Normalized();
    g_up = up.Normalized();
}
