/*
 * Draws the scene for the screen, for the reflection cube and for the hurt effect. Update must
 * come first in a frame, as it advances the sky, billboards and lighting and decides whether the
 * effect is on; DrawPrePasses then fills the effect target and the cube faces, and Draw shows
 * either that target as a full-screen quad or the scene itself. Pre-passes and screen share
 * DrawScene, whose order of sky, land, objects, trees, grass and particles matters because the
 * steps change one common set of render states. The renderer owns the lighting, sky, billboards
 * and pools.
 */
#include "scene/SceneRenderer.h"

#include "app/DebugPane.h"
#include "app/ScreenSize.h"
#include "core/Ray.h"
#include "core/ScopedLock.h"
#include "core/SettingsValues.h"
#include "physics/collision/CollisionDebugViews.h"
#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/RenderStates.h"
#include "scene/BillboardRenderer.h"
#include "scene/CameraBase.h"
#include "scene/ParticleManager.h"
#include "scene/SceneLighting.h"
#include "scene/SceneUnitServices.h"
#include "scene/Sky.h"
#include "scene/VisibilityUpdater.h"
#include "units/PlayerController.h"
#include "units/Projectile.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/Tree.h"
#include "world/World.h"

#include <algorithm>
#include <optional>

namespace {

// Set by each Update and cleared when that renderer is destroyed, so it never points at a dead
// one.
SceneRenderer* lastUpdated = nullptr;
SceneUnitServices unitServices;

constexpr const char* kWaterColourTexture = "data\\temp\\hackwater.png";
constexpr const char* kWaterNormalTexture = "data\\temp\\hackwater_norm.png";
constexpr const char* kEffectShader = "data\\shaders\\testPPE";
constexpr const char* kStaticTexture = "data\\misc\\static.png";

// Flash lost per unit of dt: a full flash of 1 is gone after about 1.43.
constexpr float kFlashFade = 0.7f;
constexpr float kEffectFar = 12000.0f;
constexpr float kCubeNear = 1.9f;
constexpr float kCubeFar = 1000.0f;
constexpr float kWaterAlpha = 0.5f;
constexpr float kWaterTexCoord = 3000.0f;
constexpr float kTreeAlphaReference = 0.2f;
constexpr float kQuadOffset = 0.005f;

// The reflection cube's centre stays this far from the land along each offset, tried in order.
constexpr Vec3 kCubeClearances[] = {{5.7f, 0, 0},     {-5.7f, 0, 0},     {0, 5.7f, 0},    {0, -5.7f, 0},
                                    {0, 0, 2},        {0, 0, -2},        {4.2f, 4.2f, 0}, {-4.2f, 4.2f, 0},
                                    {4.2f, -4.2f, 0}, {-4.2f, -4.2f, 0}, {0, 0, 2},       {0, 0, -2}};
constexpr float kCubeLift = 2.5f;
constexpr float kCubeRise = 0.3f;

void UnbindStages(uint32_t first, uint32_t last) {
    for (uint32_t stage = first; stage <= last; ++stage) {
        Graphics::UnbindTexture(stage);
    }
}

// The console's debug shapes of each object and loose piece.
template <typename Object>
void DrawCollisionShapes(const std::vector<Object*>& objects) {
    for (Object* object : objects) {
        DrawSwitchedCollisionShapes(object->collision);
    }
}

// Chosen over the template for scrap, whose collision is a pointer that may be null.
void DrawCollisionShapes(const std::vector<ScrapPiece*>& pieces) {
    for (ScrapPiece* piece : pieces) {
        if (piece->collision) {
            DrawSwitchedCollisionShapes(*piece->collision);
        }
    }
}

}  // namespace

SceneRenderer* LastUpdatedSceneRenderer() { return lastUpdated; }

void SetIdentityWorld() { Graphics::SetWorldMatrix(Matrix4::Identity()); }

bool TerrainSegmentHit(const Terrain& terrain, const Segment& segment, Vec3& hit, Vec3& normal, bool fastFirst,
                       bool skipBackFaces) {
    const Vec3 along = segment.end - segment.start;
    if (!terrain.Raycast({segment.start, along}, hit, normal, fastFirst, skipBackFaces)) {
        return false;
    }
    // A hit beyond the segment's end is refused: on a segment 10 long, a hit at 25 gives 2.5,
    // though hit and normal already hold that point. A segment of no length gives no hit, as the
    // division then yields no number between 0 and 1.
    const float t = Vec3::Distance(hit, segment.start) / along.Length();
    return t >= 0.0f && t <= 1.0f;
}

int EffectTargetSide(int screenSide) { return screenSide > 1024 ? 2048 : 1024; }

// The sky takes the lighting, so the lighting is made first. The threads start last, once
// everything they reach through this object is in place.
SceneRenderer::SceneRenderer(World* drawn) : world(drawn), pools(drawn) {
    lighting = new SceneLighting(this);
    sky = new Sky(lighting);
    billboards = new BillboardRenderer(world);
    // The services hold nothing of this renderer, so they stay installed after it.
    SetUnitServices(&unitServices);
    Init();
    StartThreads();
}

// The threads go first, since they use the pools, the lighting and the world. The world and the
// debug pane are let go only if they still refer to this renderer, so a newer one is left alone.
SceneRenderer::~SceneRenderer() {
    StopThreads();
    delete sky;
    delete lighting;
    delete billboards;
    if (world && world->renderer == this) {
        world->renderer = nullptr;
    }
    if (lastUpdated == this) {
        lastUpdated = nullptr;
        DebugPane::SetPoolRebuilder(nullptr);
    }
}

void SceneRenderer::Init() {
    const SettingsRecord& settings = Settings::Values();
    if (settings.reflections >= 1) {
        reflectionsOn = reflectionCube.Create(ReflectionCubeSize, ReflectionCubeSize, true);
    } else {
        reflectionCube.Unload();
        reflectionsOn = false;
    }
    // What goes in says whether the cube was made; what comes back decides from here on whether
    // the reflective shader is used.
    reflectionsOn = shaders.Load(Settings::ShaderQuality(), reflectionsOn, &LoadShaderByName);
    waterColour.Load(kWaterColourTexture, TextureKind::AsStored, true, true);
    waterNormal.Load(kWaterNormalTexture, TextureKind::AsStored, true, true);
    // The effect needs the setting, the shader and the target; if one fails, the scene is drawn
    // straight to the screen.
    effectAvailable = false;
    if (settings.postEffect != 0) {
        effectAvailable = effectShader.Load(kEffectShader, kEffectShader);
    }
    if (effectAvailable) {
        CreateEffectTarget();
    }
    staticTexture.Load(kStaticTexture, TextureKind::AsStored, true, true);
    if (world) {
        world->terrain.SetupMaterials();
    }
}

void SceneRenderer::CreateEffectTarget() {
    const int width = EffectTargetSide(ScreenWidth());
    const int height = EffectTargetSide(ScreenHeight());
    // The screen fills only a part of the target: 1920 by 1080 in 2048 by 2048 gives 0.9375 and
    // about 0.527, the last coordinates that hold picture.
    maxTexCoord[0] = static_cast<float>(ScreenWidth()) / static_cast<float>(width);
    maxTexCoord[1] = static_cast<float>(ScreenHeight()) / static_cast<float>(height);
    effectAvailable = effectTarget.Create(width, height, false);
}

bool SceneRenderer::Update(float dt) {
    lastUpdated = this;
    DebugPane::SetPoolRebuilder(this);
    if (const CameraBase* camera = GetCurrentCamera(); camera && DebugPane::Instance()) {
        DebugPane::SetHookVec3("campos", camera->GetPosition());
    }
    elapsed += dt;
    if (sky) {
        sky->Advance(dt);
    }
    if (billboards) {
        billboards->Update();
    }
    if (lighting) {
        lighting->Update(dt);
    }
    PlayerController& player = PlayerController::Instance();
    // The player's flash is moved over and zeroed, so each hurt counts once. Level 0.5 plus 0.8,
    // less the fade for a dt of 0.1, is 1.23 and is held to 1.
    flashLevel += player.hurtFlash;
    player.hurtFlash = 0.0f;
    flashLevel = std::clamp(flashLevel - kFlashFade * dt, 0.0f, 1.0f);
    effectActive = effectAvailable && flashLevel > 0.0f;
    return effectActive;
}

// Falls back to the plain object shader when reflections are off. Callers bind anew for each group
// of objects, which also undoes an alpha left by water or fading trees.
ShaderProgram& SceneRenderer::BindObjectShader(bool reflective) {
    const bool useReflective = reflectionsOn && reflective;
    ShaderProgram& shader = useReflective ? shaders.reflective : shaders.object;
    shader.Bind();
    if (useReflective) {
        SetReflectionConstants(shader);
    }
    if (lighting) {
        lighting->SetShaderLights(shader, useReflective ? shaders.reflectiveLevel : shaders.objectLevel);
    }
    const int quality = Settings::ShaderQuality();
    if (quality != 0) {
        shader.SetSampler("txtClr", 0);
    }
    if (quality > 1) {
        shader.SetSampler("txtBump", 1);
    }
    const float alpha = 1.0f;
    shader.SetFloat("alpha", &alpha);
    return shader;
}

void SceneRenderer::SetReflectionConstants(ShaderProgram& shader) {
    if (const CameraBase* camera = GetCurrentCamera()) {
        const Vec3 position = camera->GetPosition();
        const float values[3] = {position.x, position.y, position.z};
        shader.SetVector3("camPos", values);
    }
    // Below quality 2 no bump map is sampled, so the cube can take stage 1; from 2 on that stage
    // is the bump map's.
    const int stage = Settings::ShaderQuality() < 2 ? 1 : 2;
    reflectionCube.BindTexture(static_cast<uint32_t>(stage));
    shader.SetSampler("txtRefl", stage);
}

void SceneRenderer::StartThreads() {
    pools.StartThread();
    if (lighting && Settings::ShaderQuality() != 0) {
        lighting->StartLightmapThread();
    }
}

void SceneRenderer::StopThreads() {
    pools.StopThread();
    if (lighting) {
        lighting->StopLightmapThread();
    }
}

void SceneRenderer::ClearBillboards() {
    if (billboards) {
        billboards->Clear();
    }
}

// Starts 2.5 above the view point and pushes the centre off the land, one offset after another,
// each from where the last left it. If land is hit 3 units along +x, the centre moves back 2.7 so
// that 5.7 remain. The vertical pair comes again at the end, because the sideways moves can bring
// the ground close.
Vec3 SceneRenderer::ReflectionCentre() const {
    const Vec3 viewPoint = world->GetViewPoint();
    Vec3 centre = viewPoint + Vec3{0, 0, kCubeLift};
    for (const Vec3& clearance : kCubeClearances) {
        Vec3 hit;
        Vec3 normal;
        if (TerrainSegmentHit(world->terrain, {centre, centre + clearance}, hit, normal, true, false)) {
            centre = hit - clearance;
        }
    }
    // Raised by 0.3 of the distance from the view point: an unmoved centre goes from 2.5 to 3.25
    // above it.
    centre.z += kCubeRise * Vec3::Distance(viewPoint, centre);
    return centre;
}

void SceneRenderer::DrawPrePasses() {
    if (!GetCurrentCamera()) {
        return;
    }
    if (effectActive) {
        const Viewport screen = {0, 0, ScreenWidth(), ScreenHeight()};
        // If the target cannot begin, the effect is dropped for this frame and Draw shows the
        // plain scene.
        effectActive = effectTarget.Begin(false, 1.0f, kEffectFar, &screen, 0);
        if (effectActive) {
            // The last argument makes Draw render the scene rather than the quad that reads this
            // very target.
            Draw(false, false, 0, true);
            effectTarget.End();
        }
    }
    const uint32_t reflections = Settings::Values().reflections;
    if (reflections == 0 || reflectionCube.IsEmpty() || !world) {
        return;
    }
    const Vec3 centre = ReflectionCentre();
    // From setting 2 on, the faces are all gone through each frame; at 1 a single face is drawn,
    // and nextCubeFace moves round them over the following frames.
    if (reflections >= 2) {
        nextCubeFace = 0;
    }
    bool began = false;
    for (int face = nextCubeFace; face < RenderTexture::FaceCount; ++face) {
        if (!reflectionCube.Begin(true, kCubeNear, kCubeFar, nullptr, face)) {
            continue;
        }
        began = true;
        Graphics::SetViewMatrix(RenderTexture::CubeFaceView(face, centre));
        // The face is passed plus one because 0 stands for the screen. Objects, trees, grass and
        // particles are left out.
        Draw(true, true, face + 1, false);
        if (reflections == 1) {
            break;
        }
    }
    // Ended once whichever face was the last to begin, so the screen is drawn into again.
    if (began) {
        reflectionCube.End();
    }
    nextCubeFace = (nextCubeFace + 1) % RenderTexture::FaceCount;
}

void SceneRenderer::Draw(bool noObjects, bool billboardPass, int cubeFace, bool intoEffectTarget) {
    UnbindStages(0, 1);
    if (effectActive && cubeFace == 0 && !intoEffectTarget) {
        DrawEffectQuad();
        return;
    }
    DrawScene(noObjects, billboardPass, cubeFace);
}

void SceneRenderer::DrawEffectQuad() {
    Graphics::Clear(0, false, true, true);
    // The quad covers the whole screen, so depth is neither tested nor written; both are switched
    // on again at the end.
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, false);
    Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    Graphics::ResetViewport();
    Graphics::Begin2DFullScreen();
    effectTarget.BindTexture(0);
    staticTexture.Bind(1);
    effectShader.Bind();
    effectShader.SetSampler("srcTex", 0);
    effectShader.SetSampler("staticTex", 1);
    effectShader.SetFloat("ouchMag", &flashLevel);
    const float timer = elapsed * 3.0f;
    effectShader.SetFloat("timer", &timer);
    effectShader.SetVector2("maxTC", maxTexCoord);
    // The same offset is added at both ends, so the quad is shifted by 0.005 and keeps the
    // screen's size.
    const float width = static_cast<float>(ScreenWidth()) + kQuadOffset;
    const float height = static_cast<float>(ScreenHeight()) + kQuadOffset;
    const float u = maxTexCoord[0];
    // Where the target's rows run bottom-up, the top of the screen is the top of the drawn part.
    const bool flipped = Graphics::RenderTexturesFlipped();
    const float top = flipped ? maxTexCoord[1] : 0.0f;
    const float bottom = flipped ? 0.0f : maxTexCoord[1];
    Graphics::Begin(PrimitiveKind::TriangleFan);
    Graphics::Color4f(1, 1, 1, 1);
    Graphics::TexCoord2f(0, top);
    Graphics::Vertex2f(kQuadOffset, kQuadOffset);
    Graphics::TexCoord2f(u, top);
    Graphics::Vertex2f(width, kQuadOffset);
    Graphics::TexCoord2f(u, bottom);
    Graphics::Vertex2f(width, height);
    Graphics::TexCoord2f(0, bottom);
    Graphics::Vertex2f(kQuadOffset, height);
    Graphics::End();
    Graphics::UnbindShaders();
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, true);
    Graphics::SetRenderFlag(RenderFlag::DepthTest, true);
    Graphics::UnbindTexture(2);
    Graphics::UnbindTexture(1);
    Graphics::UnbindTexture(0);
}

void SceneRenderer::DrawScene(bool noObjects, bool billboardPass, int cubeFace) {
    Graphics::SetRenderFlag(RenderFlag::DepthTest, true);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, true);
    Graphics::SetCullMode(CullMode::CullCounterClockwise);
    if (sky) {
        sky->Draw();
    }
    // Set again so that the land does not depend on the states the sky leaves.
    Graphics::SetRenderFlag(RenderFlag::DepthTest, true);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, true);
    // The lightmap upload waits while the lit scene is drawn.
    std::optional<ScopedLock> lightingGuard;
    if (lighting) {
        lightingGuard.emplace(lighting->lock);
    }
    if (world) {
        world->terrain.Draw(cubeFace != 0);
    }
    Graphics::UnbindShaders();
    Graphics::UnbindTexture(0);
    if (world) {
        DrawLandNearPlayer();
    }
    if (!noObjects && world) {
        DrawObjects();
    }
    Graphics::SetCullMode(CullMode::CullCounterClockwise);
    UnbindStages(0, 2);
    if (!noObjects && world) {
        DrawTrees(billboardPass);
    }
    UnbindStages(0, 3);
    if (!noObjects && world) {
        world->terrain.DrawGrass();
    }
    if (lighting) {
        lighting->DrawDebug();
    }
    if (!noObjects && world) {
        world->particles.Draw();
    }
}

void SceneRenderer::DrawLandNearPlayer() {
    Soldier* soldier = PlayerController::Instance().soldier;
    if (!soldier || !DebugPane::IsOn(DebugPaneState::Quad)) {
        return;
    }
    const Vec3 at = soldier->GetPosition();
    world->terrain.collision.DrawNear(at.x, at.y, soldier->collision.radius);
}

void SceneRenderer::DrawObjects() {
    BindObjectShader(true);
    // Soldiers are drawn through ScenePools under its lock, because the rebuild thread may swap
    // their buffer; the other pools are read directly.
    pools.DrawSoldiers();
    PlayerController::Instance().DrawSharedModel();
    UnbindStages(1, 2);
    for (Soldier* soldier : world->soldiers) {
        if (soldier->health > 0.0f) {
            DrawSwitchedCollisionShapes(soldier->collision);
        }
    }
    DrawCollisionShapes(world->looseScrap);
    BindObjectShader(true);
    // Vehicles draw themselves; their pool is not used here.
    for (Vehicle* vehicle : world->vehicles) {
        vehicle->Draw();
    }
    UnbindStages(1, 2);
    DrawCollisionShapes(world->vehicles);
    DrawCollisionShapes(world->vehicleDebris);
    BindObjectShader(false);
    pools.Generic().Draw();
    DrawCollisionShapes(world->genericObjects);
    DrawCollisionShapes(world->genericDebris);
    BindObjectShader(true);
    pools.Weapons().Draw();
    UnbindStages(1, 2);
    DrawCollisionShapes(world->droppedWeapons);
    for (Soldier* soldier : world->soldiers) {
        if (Weapon* weapon = soldier->CurrentWeapon()) {
            DrawSwitchedCollisionShapes(weapon->collision);
        }
    }
    BindObjectShader(false);
    pools.Grenades().Draw();
    DrawCollisionShapes(world->droppedGrenades);
    Graphics::UnbindShaders();
    const VisibilityUpdater* culler = world->visibility;
    for (Projectile& projectile : world->projectiles.projectiles) {
        Model* model = projectile.VisibleModel();
        // TestPoint returning true hides the projectile; with no culler each visible model is
        // drawn.
        if (model && !(culler && culler->TestPoint(projectile.position, nullptr))) {
            model->Draw(false);
        }
    }
    // Water is blended over what is already there, so the solid objects come before it.
    DrawWater();
}

void SceneRenderer::DrawWater() {
    Graphics::UnbindTexture(0);
    // The corners are world positions, so the world matrix must be the identity, and it is
    // uploaded only once the shader is bound.
    SetIdentityWorld();
    ShaderProgram& shader = BindObjectShader(true);
    ShaderProgram::UploadMatrices();
    waterColour.Bind(0);
    if (Settings::ShaderQuality() >= 2) {
        waterNormal.Bind(1);
    }
    // Must follow BindObjectShader, which sets alpha to 1.
    shader.SetFloat("alpha", &kWaterAlpha);
    Graphics::SetCullMode(CullMode::None);
    // Without depth writes, the trees and grass drawn later are not cut off by the water surface.
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, false);
    Graphics::SetRenderFlag(RenderFlag::Blend, true);
    static constexpr float kCornerTexCoords[4][2] = {{-kWaterTexCoord, -kWaterTexCoord},
                                                     {kWaterTexCoord, -kWaterTexCoord},
                                                     {kWaterTexCoord, kWaterTexCoord},
                                                     {-kWaterTexCoord, kWaterTexCoord}};
    for (const Quad* water : world->waters) {
        Graphics::Begin(PrimitiveKind::TriangleFan);
        Graphics::Color4f(1, 1, 1, 1);
        Graphics::Normal3f(0, 0, 1);
        for (int corner = 0; corner < 4; ++corner) {
            Graphics::TexCoord2fv(kCornerTexCoords[corner]);
            const Vec3& p = water->corner[corner];
            Graphics::Vertex3f(p.x, p.y, p.z);
        }
        Graphics::End();
    }
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, true);
}

void SceneRenderer::DrawTrees(bool billboardPass) {
    Graphics::SetCullMode(CullMode::None);
    // Models drop texels with an alpha of 0.2 or less; billboards and fading trees drop only those
    // at 0, so that a low alpha can still show.
    Graphics::SetAlphaRef(kTreeAlphaReference);
    Graphics::SetAlphaFunc(CompareFunc::Greater);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, true);
    if (!billboardPass) {
        BindObjectShader(false);
        pools.Trees().Draw();
        Graphics::SetAlphaRef(0.0f);
        Graphics::SetAlphaFunc(CompareFunc::NotEqual);
        // Depth writes are off so that the fading models drawn next are not hidden by their own
        // billboards.
        Graphics::SetRenderFlag(RenderFlag::DepthWrite, false);
        if (billboards) {
            billboards->Draw(false);
        }
        // Bound again after the billboards; each fading tree then sets its own alpha just before
        // its model is drawn.
        ShaderProgram& shader = BindObjectShader(false);
        Graphics::SetRenderFlag(RenderFlag::DepthWrite, true);
        if (billboards) {
            for (Tree* tree : billboards->fadingTrees) {
                const float alpha = tree->GetAlpha();
                shader.SetFloat("alpha", &alpha);
                tree->model.Draw(true);
            }
        }
    } else {
        if (billboards) {
            billboards->Draw(true);
        }
        Graphics::SetAlphaRef(0.0f);
        Graphics::SetAlphaFunc(CompareFunc::NotEqual);
    }
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, true);
    Graphics::SetCullMode(CullMode::CullCounterClockwise);
    DrawCollisionShapes(world->trees);
}
