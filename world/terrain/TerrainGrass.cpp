/*
 * Scatters grass tufts over the ground, fades them in and out around the camera, and draws them.
 * ScatterGrass fills grassTufts once; UpdateGrass then moves tufts in and out of activeTufts,
 * which DrawGrass reads. activeTufts holds pointers into grassTufts, so that vector must not grow
 * or be reordered while tufts are listed. tuftListed runs parallel to it and marks the tufts now
 * in the list. Each update handles a share of the tufts set by the elapsed time and resumes where
 * the last one stopped.
 */
#include "world/terrain/Terrain.h"

#include "world/terrain/ScatterTries.h"

#include "core/Random.h"
#include "render/Immediate.h"
#include "render/RenderStates.h"
#include "scene/Camera.h"

#include <algorithm>
#include <cmath>

namespace {

// Tries per square unit of ground.
constexpr float kTuftDensity = 0.023f;
// Ground attributes that grow grass.
constexpr float kGrassLow = 0.25f;
constexpr float kGrassHigh = 0.5f;
// Squared distances: all tufts within 100 units, one in ten up to 200, none kept beyond 300.
constexpr float kNearSquared = 10000.0f;
constexpr float kSparseSquared = 40000.0f;
constexpr float kDropSquared = 90000.0f;
constexpr float kQuarterTurn = 1.5707964f;

// The corners of a tuft's quad as (u, v): v 1 on the ground, v 0 at the top.
constexpr float kQuadCorners[6][2] = {{1, 1}, {0, 1}, {1, 0}, {1, 0}, {0, 1}, {0, 0}};

}  // namespace

bool Terrain::TuftWanted(const GrassTuft& tuft, float cx, float cy) {
    const float d2 = (tuft.x - cx) * (tuft.x - cx) + (tuft.y - cy) * (tuft.y - cy);
    return d2 < kNearSquared || (d2 < kSparseSquared && std::fmod(std::fabs(tuft.x + tuft.y + tuft.z), 0.1f) < 0.01f);
}

void Terrain::ScatterGrass() {
    grassTufts.clear();
    tuftListed.clear();
    activeTufts.clear();
    scanIndex = 0;
    // Clearing the list invalidates the old cursor; at the end, it wraps to the beginning on the
    // next update.
    cursor = activeTufts.end();
    grassTime = RandomFloat() * -200.0f;
    windPhase = RandomFloat() * -200.0f;
    if (lodMeshes[0].empty()) {
        return;
    }
    const int tries = ScatterTries(width, depth, kTuftDensity);
    if (tries <= 0) {
        return;
    }
    // Room for every try, so the pushes below do not reallocate; tries that miss the ground or
    // land on the wrong attribute leave fewer tufts.
    grassTufts.reserve(static_cast<std::size_t>(tries));
    for (int i = 0; i < tries; ++i) {
        const float x = RandomFloat() * width + minX;
        const float y = RandomFloat() * depth + minY;
        Vec3 hit, normal;
        if (!RaycastFast({{x, y, 1000.0f}, {0.0f, 0.0f, -1.0f}}, hit, normal, true)) {
            continue;
        }
        const float a = SampleAttribute(hit.x, hit.y);
        if (a >= kGrassLow && a <= kGrassHigh) {
            const float angle = RandomFloat() * 6.2831855f;
            const float height = RandomFloat() * 0.3f + 0.7f;
            // Alpha starts at 0, so a tuft stays unseen until UpdateGrass lists it and fades it
            // in.
            grassTufts.push_back({hit.x, hit.y, hit.z, angle, height, 0.0f});
            tuftListed.push_back(0);
        }
    }
}

void Terrain::UpdateGrass(float dt) {
    if (lodMeshes[0].empty()) {
        return;
    }
    windPhase += dt;
    // The factor swings between 0.3 and 1.3, so the sway speeds up and slows down but does not run
    // backwards.
    grassTime += (std::sin(windPhase) * 0.5f + 0.8f) * dt;
    const CameraBase* camera = GetCurrentCamera();
    const float cx = camera ? camera->GetPosition().x : 0.0f, cy = camera ? camera->GetPosition().y : 0.0f;

    const int active = static_cast<int>(activeTufts.size());
    const int visits = std::min(std::max(static_cast<int>(dt * 7500.0f), 10), active);
    // Makes up for tufts that wait several frames for their turn. With dt 0.02 and 600 active
    // tufts, about 150 are visited and each moves by 0.02 * 600 / 150 = 0.08, the time of the four
    // frames between its visits. A full fade thus takes about a second however many are active.
    const float step = visits > 0 ? dt * static_cast<float>(active) / static_cast<float>(visits) : 0.0f;
    for (int i = 0; i < visits && !activeTufts.empty(); ++i) {
        if (cursor == activeTufts.end()) {
            cursor = activeTufts.begin();
        }
        GrassTuft& tuft = **cursor;
        if (TuftWanted(tuft, cx, cy)) {
            tuft.alpha = std::min(tuft.alpha + step, 1.0f);
            ++cursor;
            continue;
        }
        tuft.alpha -= step;
        const float d2 = (tuft.x - cx) * (tuft.x - cx) + (tuft.y - cy) * (tuft.y - cy);
        // A tuft beyond 300 units goes at once, even when not yet faded out.
        if (d2 > kDropSquared || tuft.alpha <= 0.0f) {
            tuft.alpha = 0.0f;
            // The pointer's offset in grassTufts is the tuft's place in tuftListed. The mark and
            // the zero alpha together let the scan below list it again.
            tuftListed[static_cast<std::size_t>(&tuft - grassTufts.data())] = 0;
            // erase returns the following element, which keeps the cursor valid.
            cursor = activeTufts.erase(cursor);
        } else {
            ++cursor;
        }
    }

    // An empty scatter has nothing to examine.
    if (grassTufts.empty()) {
        return;
    }
    // At dt 0.02 about 500 tufts are examined. In a small scatter the scan can pass the same tuft
    // more than once in a call.
    const int examined = std::max(static_cast<int>(dt * 25000.0f), 10);
    const int count = static_cast<int>(grassTufts.size());
    for (int i = 0; i < examined; ++i) {
        const std::size_t at = static_cast<std::size_t>(scanIndex % count);
        scanIndex = (scanIndex + 1) % count;
        GrassTuft& tuft = grassTufts[at];
        // A listed tuft keeps alpha 0 while the game is paused: it must not be listed twice.
        if (tuft.alpha <= 0.0f && !tuftListed[at] && TuftWanted(tuft, cx, cy)) {
            tuftListed[at] = 1;
            activeTufts.push_back(&tuft);
        }
    }
}

void Terrain::DrawGrass() {
    if (lodMeshes[0].empty()) {
        return;
    }
    Graphics::UnbindTexture(0);
    Graphics::SetWorldMatrix(Matrix4::Identity());
    grassTexture.Bind(0);
    grassProgram.Bind();
    grassProgram.SetFloat("time", &grassTime);
    // The quads are seen from either side, so neither face may be culled.
    Graphics::SetCullMode(CullMode::None);
    // Two passes at right angles make each tuft a cross. The angle is a uniform, which OpenGL does
    // not let change between Begin and End, so each pass has its own pair.
    for (float angExtra : {0.0f, kQuarterTurn}) {
        grassProgram.SetFloat("angExtra", &angExtra);
        Graphics::Begin(PrimitiveKind::Triangles);
        for (const GrassTuft* tuft : activeTufts) {
            Graphics::Color4f(1.0f, 1.0f, 1.0f, tuft->alpha);
            for (const auto& corner : kQuadCorners) {
                // All six corners share the tuft's x and y; the angle travels as a third texture
                // coordinate for the grass program.
                Graphics::TexCoord3f(corner[0], corner[1], tuft->angle);
                Graphics::Vertex3f(tuft->x, tuft->y, corner[1] > 0.5f ? tuft->z : tuft->z + tuft->height);
            }
        }
        Graphics::End();
    }
}
