/*
 * Draws the ground segment by segment. Draw measures how far each segment's centre lies from the
 * camera, sorts the segments nearest first, and lets that one distance choose both the texture and
 * the mesh detail. The ground program, its lights and its samplers are set up once before the
 * loop, following the groundLevel that SetupMaterials leaves behind. With the terrain debug switch
 * on, the ground's normals are drawn as lines before the ground itself.
 */
#include "world/terrain/Terrain.h"

#include "app/DebugPane.h"
#include "render/Immediate.h"
#include "render/RenderStates.h"
#include "scene/Camera.h"
#include "scene/SceneLighting.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Half the side of the debug view's square of normals, its spacing and the drawn normal's length.
constexpr float kDebugReach = 85.0f;
constexpr float kDebugStep = 0.7f;
constexpr float kDebugNormalLength = 0.3f;

Vec3 CameraPosition() {
    const CameraBase* camera = GetCurrentCamera();
    return camera ? camera->GetPosition() : Vec3{0.0f, 0.0f, 0.0f};
}

}  // namespace

// The result indexes a segment's lod array, 0 being the finest. The limits belong to the nearer
// band: 260 still gives 0, 300 gives 1, 540 gives 1 and 541 gives 2.
int TerrainLevelOfDetail(float distance, bool lowDetail) {
    if (lowDetail || distance > 540.0f) {
        return 2;
    }
    return distance > 260.0f ? 1 : 0;
}

// Textures coarsen sooner than meshes: at distance 200 a segment has texture 1 on mesh 0, and at
// 300 texture 2 on mesh 1.
int TerrainTextureFor(float distance, bool lowDetail) {
    if (lowDetail || distance > 250.0f) {
        return 2;
    }
    return distance > 120.0f ? 1 : 0;
}

void Terrain::Draw(bool lowDetail) {
    if (lodMeshes[0].empty()) {
        return;
    }
    const Vec3 eye = CameraPosition();
    if (DebugPane::IsOn(DebugPaneState::DebugTerrain)) {
        DrawNormalsNear(eye);
        // The ground shows on two frames of every four, so the normals beneath can be seen.
        if ((debugBlink++ & 2u) != 0) {
            return;
        }
    }
    std::vector<std::pair<float, const TerrainSegment*>> order;
    order.reserve(segments.size());
    for (const TerrainSegment& segment : segments) {
        order.emplace_back(Vec3::Distance(eye, segment.shape->centre), &segment);
    }
    // Only the distances are compared, and the stable sort keeps equally distant segments in their
    // stored order from frame to frame.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Bound first: OpenGL sets a uniform in the program in use.
    groundProgram.Bind();
    if (SceneLighting* lighting = world ? world->GetLighting() : nullptr) {
        lighting->SetShaderLights(groundProgram, groundLevel);
    }
    if (groundLevel >= 2) {
        // The unit given here and the sampler's value must agree; the land texture uses unit 0 in
        // the same way.
        landNormalTexture.Bind(1);
        groundProgram.SetSampler("txtBump", 1);
    }
    if (groundLevel >= 1) {
        groundProgram.SetSampler("landTex", 0);
    }
    // Set after the debug pass, which leaves the identity matrix behind.
    Graphics::SetWorldMatrix(matrix);
    for (const auto& [distance, segment] : order) {
        landTextures[TerrainTextureFor(distance, lowDetail)].Bind(0);
        segment->lod[TerrainLevelOfDetail(distance, lowDetail)]->Draw(false);
    }
    Graphics::UnbindTexture(1);
    Graphics::UnbindTexture(2);
}

void Terrain::DrawNormalsNear(Vec3 eye) const {
    Graphics::UnbindShaders();
    Graphics::UnbindTexture(0);
    Graphics::SetWorldMatrix(Matrix4::Identity());
    Graphics::Begin(PrimitiveKind::Lines);
    // The square is 170 units wide, so a step of 0.7 gives about 243 points along each axis, or
    // some 59,000 lines a frame.
    for (float y = eye.y - kDebugReach; y <= eye.y + kDebugReach; y += kDebugStep) {
        for (float x = eye.x - kDebugReach; x <= eye.x + kDebugReach; x += kDebugStep) {
            const Vec3 n = NormalAt(x, y);
            const Vec3 base = {x, y, HeightAt(x, y)};
            const Vec3 tip = base + n * kDebugNormalLength;
            // Normal components can be negative, so their absolute values make the colour.
            Graphics::Color3f(std::fabs(n.x), std::fabs(n.y), std::fabs(n.z));
            Graphics::Vertex3f(base.x, base.y, base.z);
            Graphics::Vertex3f(tip.x, tip.y, tip.z);
        }
    }
    Graphics::End();
}
