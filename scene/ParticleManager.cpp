/*
 * Keeps a world's effects in one list per kind, with a master list of plain pointers that gives
 * the order of updating and drawing. Spawn adds an effect to both; Update drops the dead from both
 * as it compacts the master list, then ages the glows, bolts and smoke. Draw relies on the view
 * basis and culling object that Update last set. Managers share the particle pools and one bone
 * observer, so the constructor and destructor keep a process-wide list of those alive.
 */
#include "scene/ParticleManager.h"

#include "app/DebugPane.h"
#include "model/Bone.h"
#include "render/RenderStates.h"
#include "scene/ParticleBatch.h"
#include "scene/ParticlePools.h"
#include "scene/ParticleSceneLinks.h"
#include "scene/ViewBasis.h"
#include "world/World.h"

#include <algorithm>

namespace {

// Not owning: Update sets it and the destructor clears it, so it does not outlive the manager it
// points to.
ParticleManager* g_current = nullptr;
// Every manager alive, for the bones that go while an effect is stuck to them.
std::vector<ParticleManager*> g_managers;

constexpr float SphereLife = 2.0f;
constexpr float GlowTime = 2.0f;
constexpr float SphereAlpha = 0.05f;
// Distance from the ribbon's middle to each edge, so the glow is at most 0.28 across.
constexpr float BoltGlowWidth = 0.14f;
constexpr float BoltCoreWidth = 0.015f;

void LoadParticleTexture(Texture& texture, const char* name) { texture.Load(name, TextureKind::AsStored, true, true); }

// Calls visit with the kind's list, for kinds 0 to 7.
template <typename Kinds, typename Visit, std::size_t... I>
void WithKindList(Kinds& kinds, int kind, Visit visit, std::index_sequence<I...>) {
    ((kind == static_cast<int>(I) ? visit(std::get<I>(kinds)) : void()), ...);
}

void LetGoOfBone(const Bone* bone) {
    for (ParticleManager* manager : g_managers) manager->ForgetBone(bone);
}

}  // namespace

ParticleManager* CurrentParticleManager() { return g_current; }

ParticleManager::ParticleManager() {
    AcquireParticlePools();
    AcquireParticleBuffers();
    sphereShader.Load("data\\shaders\\sphere", "data\\shaders\\sphere");
    LoadParticleTexture(glowTexture, "data\\particles\\light.png");
    LoadParticleTexture(boltGlowTexture, "data\\particles\\bolt_glow.png");
    LoadParticleTexture(boltCoreTexture, "data\\particles\\bolt_core.png");
    LoadParticleTexture(smokeTexture, "data\\particles\\cloud.png");
    g_managers.push_back(this);
    // Each manager sets the same function, so setting it again changes nothing.
    SetBoneGoneObserver(LetGoOfBone);
}

ParticleManager::~ParticleManager() {
    if (g_current == this) g_current = nullptr;
    g_managers.erase(std::find(g_managers.begin(), g_managers.end(), this));
    if (g_managers.empty()) SetBoneGoneObserver(nullptr);
    // Members would otherwise be destroyed after this body, when the pools may already be freed.
    // The effects have to go before the release, and the pointers to them go first.
    master.clear();
    std::apply([](auto&... lists) { (lists.clear(), ...); }, kinds);
    spheres.clear();
    ReleaseParticleBuffers();
    ReleaseParticlePools();
}

template <typename Kind>
Effect* ParticleManager::SpawnInto(std::list<Kind>& kindList, const EffectParams& params) {
    const std::size_t before = master.size();
    // Built in place: the pools key its particles by this address.
    Kind& effect = kindList.emplace_back();
    if (effect.Init(params)) {
        master.push_back(&effect);
    } else {
        kindList.pop_back();
    }
    // After a successful Init the new effect is the last in master; if nothing was added, the
    // caller gets null.
    return master.size() > before ? master.back() : nullptr;
}

Effect* ParticleManager::Spawn(int kind, const EffectParams& params) {
    // Stays null when no index matches the kind, since no list is visited then.
    Effect* spawned = nullptr;
    WithKindList(
        kinds, kind, [&](auto& kindList) { spawned = SpawnInto(kindList, params); },
        std::make_index_sequence<EffectKindCount>());
    return spawned;
}

// Leaves the pointer in master, so the caller must drop it, as Update does by compacting. The
// handles are cleared first, while the effect still exists.
void ParticleManager::RemoveEffect(Effect* effect) {
    handles.ForgetEffect(effect);
    WithKindList(
        kinds, effect->kind,
        [effect](auto& kindList) {
            // Compared by address. Erasing a list node leaves the other effects where they are, so
            // their pointers in master and their pool ranges stay valid.
            kindList.remove_if([effect](const Effect& candidate) { return &candidate == effect; });
        },
        std::make_index_sequence<EffectKindCount>());
}

void ParticleManager::Update(float dt) {
    g_current = this;
    Vec3 eye, target;
    // Comes before the effects are updated; without a camera the last basis stays in force.
    if (CurrentCameraLook(eye, target)) UpdateViewBasis(eye, target);
    if (world) SetParticleCulling(world->visibility);

    // Counted before ageing and removal, so the debug figure includes what ends in this update but
    // not what is spawned during it.
    int count = static_cast<int>(spheres.size());
    Vec3 cameraPosition;
    if (CurrentCameraPosition(cameraPosition)) SortSpheresFarToNear(spheres, cameraPosition);
    AgeSpheres(spheres, dt);

    count += static_cast<int>(master.size());
    std::size_t kept = 0;
    // By index: an update may spawn, which appends to the master list.
    for (std::size_t i = 0; i < master.size(); ++i) {
        Effect* effect = master[i];
        if (effect->IsAlive()) {
            effect->Update(dt);
            // Survivors slide down over the removed entries and keep their order. The write index
            // never passes the read index, so no entry is overwritten before it is visited;
            // effects spawned meanwhile are reached in the same loop.
            master[kept++] = effect;
        } else {
            RemoveEffect(effect);
        }
    }
    master.resize(kept);

    AgeGlows(glows, dt);
    AgeBolts(bolts, dt);
    AgeSmoke(smoke, dt);
    DebugPane::SetHookInt("particlecount", count);
}

void ParticleManager::ForgetBone(const Bone* bone) {
    for (GrenadeTrailEffect& trail : std::get<EffectKind::GrenadeTrail>(kinds)) {
        if (trail.attached == bone) trail.Attach(nullptr, trail.position);
    }
}

void ParticleManager::AddExplosionSphere(Vec3 point) {
    ExplosionSphere& sphere = spheres.emplace_back();
    sphere.position = point;
    sphere.life = SphereLife;
    sphere.model.Load("data\\particles\\explosion.mbm", false, false, true);
}

// Timer and rotation keep their defaults. AgeSmoke counts on each puff starting with the same time
// and on new ones joining at the back.
void ParticleManager::AddSmoke(Vec3 position, Vec3 velocity, Vec3 colour, float size) {
    smoke.push_back({position, velocity, colour, size});
}

void ParticleManager::AddBolt(const OrientedBox& box, int pointCount, Vec3 colour, float duration, float spread) {
    Vec3 cameraPosition = {0.0f, 0.0f, 0.0f};
    // MakeBolt reads the camera position only when there are points, so for an empty bolt the zero
    // vector will do.
    if (!CurrentCameraPosition(cameraPosition) && pointCount > 0) {
        cameraPosition = box.center - GetViewForward();  // no camera: face the way the view looks back
    }
    bolts.push_back(MakeBolt(box, pointCount, colour, duration, spread, cameraPosition));
}

// Starts with no size; AgeGlows grows it by 25 a second up to 8, reached after about 0.32 seconds.
void ParticleManager::AddGlow(Vec3 position) { glows.push_back({position, 0.0f, GlowTime}); }

void ParticleManager::Draw() {
    const bool depthWrite = Graphics::GetRenderFlag(RenderFlag::DepthWrite);
    // Drawn before the additive blend is set and depth writes are turned off, so the spheres use
    // the state Draw was called with.
    DrawSpheres();
    Graphics::SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::One);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, false);
    Graphics::SetWorldMatrix(Matrix4::Identity());

    // Bullet impacts are gathered here so that their sparks share one line batch instead of
    // drawing effect by effect.
    std::vector<const Effect*> impacts;
    for (Effect* effect : master) {
        if (effect->kind == EffectKind::BulletImpact) impacts.push_back(effect);
        if (effect->kind != EffectKind::BulletImpact && effect->kind != EffectKind::ScreenSprite) effect->Draw();
    }
    Graphics::UnbindTexture(0);
    Graphics::UnbindShaders();
    Graphics::SetCullMode(CullMode::None);
    {
        LineBatch lines;
        DrawImpactSparks(impacts, lines);
    }
    DrawGlows();
    DrawBolts();
    DrawSmoke();

    // This blend adds nothing and only darkens: a source channel of 0.25 leaves 75 percent of what
    // is behind it. It runs last, so it also darkens the additive light drawn above.
    Graphics::SetBlendFunc(BlendFactor::Zero, BlendFactor::InvSrcColor);
    for (Effect* effect : master) {
        if (effect->kind != EffectKind::BulletImpact && effect->kind != EffectKind::ScreenSprite) {
            effect->DrawSecondPass();
        }
    }
    Graphics::SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, depthWrite);
}

void ParticleManager::DrawScreenEffects() {
    for (Effect* effect : master) {
        if (effect->kind == EffectKind::ScreenSprite) effect->Draw();
    }
}

void ParticleManager::DrawSpheres() {
    for (ExplosionSphere& sphere : spheres) {
        // A sphere whose model could not be read has nothing to place or draw.
        Bone* root = sphere.model.Root();
        if (!root) continue;
        root->SetPosition(sphere.position, false);
        sphereShader.Bind();
        // Opacity follows the life left: 2 seconds give 0.1, 1 second gives 0.05.
        const float colour[4] = {0.0f, 0.0f, 1.0f, sphere.life * SphereAlpha};
        sphereShader.SetVector4("color", colour);
        sphereShader.SetFloat("scale", &sphere.scale);
        ShaderProgram::UploadMatrices();
        sphere.model.Draw(false);
    }
}

void ParticleManager::DrawGlows() const {
    const Vec3 x = {1.0f, 0.0f, 0.0f};
    const Vec3 y = {0.0f, 1.0f, 0.0f};
    QuadBatch batch(glowTexture);
    for (const Glow& glow : glows) {
        const Vec3 c = glow.position;
        const float s = glow.size;
        // Lies flat in the XY plane, in the corner order BuildCornerQuad expects for its texture
        // coordinates. The size is half a side, so 8 covers 16 by 16 units.
        const Vec3 corners[4] = {c + (y - x) * s, c + (x + y) * s, c + (x - y) * s, c - (x + y) * s};
        // Full white for the first of its two seconds, then a fade to transparent orange: at 0.5
        // seconds left the colour is (1, 0.75, 0.5) with alpha 0.5.
        const float a = std::min(1.0f, glow.timer);
        batch.AddCorners(corners, BlendParticleColour({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.0f, 0.0f}, a));
    }
}

void ParticleManager::DrawBolts() const {
    Graphics::UnbindShaders();
    const struct {
        const Texture& texture;
        float width;
        bool core;
    } passes[2] = {{boltGlowTexture, BoltGlowWidth, false}, {boltCoreTexture, BoltCoreWidth, true}};
    for (const auto& pass : passes) {
        QuadBatch batch(pass.texture);
        for (const Bolt& bolt : bolts) {
            // Full strength until the last half second, then the ribbon narrows and fades
            // together: 0.25 seconds left give half the width and half the alpha.
            const float t = std::min(1.0f, bolt.timer * 2.0f);
            const Vec3 w = bolt.side * (pass.width * t);
            const PackedColor colour = pass.core ? PackColor(1.0f, 1.0f, 1.0f, t)
                                                 : PackColor(bolt.colour.x, bolt.colour.y, bolt.colour.z, 0.75f * t);
            // Each point is stored twice in drawPoints, so neighbours are two entries apart: three
            // points make two quads, from entries 0 to 2 and 2 to 4. Adding one to i, not
            // subtracting from the size, keeps an empty bolt from wrapping around.
            for (std::size_t i = 0; i + 1 < bolt.points.size(); ++i) {
                const Vec3 d0 = bolt.drawPoints[2 * i];
                const Vec3 d1 = bolt.drawPoints[2 * i + 2];
                const Vec3 corners[4] = {d0 + w, d0 - w, d1 - w, d1 + w};
                batch.AddCorners(corners, colour);
            }
        }
    }
}

void ParticleManager::DrawSmoke() const {
    Graphics::UnbindShaders();
    QuadBatch batch(smokeTexture);
    for (const SmokePuff& puff : smoke) {
        if (ParticleCulled(puff.position)) continue;
        // Runs from 1 down to 0 and serves both as the birth alpha and as the blend factor.
        const float t = puff.timer / SmokePuff::SmokeTime;
        const Vec3 c = puff.colour;
        batch.AddParticle(puff.position, {c.x, c.y, c.z, t}, {c.x, c.y, c.z, 0.0f}, t, puff.size, puff.rotation);
    }
}
