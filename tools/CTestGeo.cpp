/*
 * Each update shifts the corners of one triangle from the held keys, and each draw outlines it,
 * clips it against a fixed box and shows the pieces that come back. World x and y are scaled and
 * centred straight into 2D coordinates, so no camera takes part. The triangle sits at file scope
 * and is shared by Update, Draw and whoever calls EditedTriangle.
 */
#include "tools/CTestGeo.h"

#include "app/Keyboard.h"
#include "core/Aabb.h"
#include "core/TriangleClip.h"
#include "render/Draw.h"
#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/PackedColor.h"
#include "render/RenderStates.h"
#include "render/ShaderProgram.h"

#include <vector>

namespace {

constexpr float CornerSpeed = 5.0f;
constexpr float Scale = 10.0f;
constexpr float CentreX = 400.0f, CentreY = 300.0f;
constexpr float BoxHalf = 10.0f;

// DirectInput codes of the keys moving each corner: -x, +x, -y, +y.
constexpr int CornerKeys[3][4] = {{30, 32, 17, 31}, {33, 35, 20, 34}, {36, 38, 23, 37}};

Triangle MakeStartTriangle() {
    Triangle triangle{{{-5.0f, 0.0f, 0.0f}, {5.0f, -5.0f, 0.0f}, {-5.0f, 5.0f, 0.0f}}, {0.0f, 0.0f, 0.0f}};
    Triangle::ComputeNormal(triangle);
    return triangle;
}

Triangle g_triangle = MakeStartTriangle();

float ScreenX(const Vec3& p) { return CentreX + Scale * p.x; }
// y keeps its sign, so a larger y gives a larger 2D coordinate: a corner at (5, -5) lands at 400 +
// 50 = 450 and 300 - 50 = 250.
float ScreenY(const Vec3& p) { return CentreY + Scale * p.y; }

void Edges(const Triangle& t, PackedColor colour) {
    for (int i = 0; i < 3; ++i) {
        const Vec3& a = t.vertex[i];
        const Vec3& b = t.vertex[(i + 1) % 3];
        Draw::Line2D(ScreenX(a), ScreenY(a), colour, ScreenX(b), ScreenY(b), colour);
    }
}

}  // namespace

Triangle& CTestGeo::EditedTriangle() { return g_triangle; }

// The key reader is a parameter, so the movement depends on no particular input source; Update
// passes the keyboard's.
void CTestGeo::MoveCorners(Triangle& triangle, float dt, bool (*isDown)(int key)) {
    const float step = CornerSpeed * dt;
    for (int corner = 0; corner < 3; ++corner) {
        Vec3& p = triangle.vertex[corner];
        const int* keys = CornerKeys[corner];
        if (isDown(keys[0])) p.x -= step;
        if (isDown(keys[1])) p.x += step;
        if (isDown(keys[2])) p.y -= step;
        if (isDown(keys[3])) p.y += step;
    }
}

void CTestGeo::Update(float dt) { MoveCorners(g_triangle, dt, Keyboard::IsDown); }

void CTestGeo::Draw() {
    Graphics::Clear(0x00000000, true, true, true);
    Graphics::UnbindShaders();
    Graphics::Begin2DFullScreen();
    // Corners start at z 0 and MoveCorners leaves z alone, so with this depth only the four sides
    // cut them.
    const Aabb box{{-BoxHalf, -BoxHalf, -1000.0f}, {BoxHalf, BoxHalf, 1000.0f}};

    Edges(g_triangle, PackColor(1.0f, 1.0f, 0.0f, 1.0f));
    const PackedColor cyan = PackColor(0.0f, 1.0f, 1.0f, 1.0f);
    // 10 * 10 = 100, so the square spans 300 to 500 in x and 200 to 400 in y.
    const float half = Scale * BoxHalf;
    const float xs[] = {CentreX - half, CentreX + half, CentreX + half, CentreX - half};
    const float ys[] = {CentreY - half, CentreY - half, CentreY + half, CentreY + half};
    for (int i = 0; i < 4; ++i) Draw::Line2D(xs[i], ys[i], cyan, xs[(i + 1) % 4], ys[(i + 1) % 4], cyan);

    std::vector<Triangle> pieces;
    // A false result leaves just the two outlines drawn above.
    if (!ClipTriangleToBox(g_triangle, box, &pieces)) return;
    Graphics::Begin(PrimitiveKind::Triangles);
    Graphics::Color4f(1.0f, 1.0f, 1.0f, 0.2f);
    for (const Triangle& piece : pieces) {
        for (const Vec3& p : piece.vertex) Graphics::Vertex3f(ScreenX(p), ScreenY(p), Scale * p.z);
    }
    Graphics::End();
    // Outlined after the fill, so the borders blend over it.
    for (const Triangle& piece : pieces) Edges(piece, PackColor(1.0f, 0.0f, 1.0f, 0.5f));
}
