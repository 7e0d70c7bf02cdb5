#pragma once

#include "app/PoolRebuilder.h"
#include "core/Segment.h"
#include "render/RenderTexture.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"
#include "scene/ObjectShaders.h"
#include "scene/ScenePools.h"

class BillboardRenderer;
class Bone;
class SceneLighting;
class Sky;
class Terrain;
class World;

// Draws one world through the current camera: the post-effect target and the reflection cube in the
// pre-frame step, then the ordered main pass of sky, terrain, pooled objects, water, trees, grass
// and particles. Owns the render pools with their thread, the lighting, the sky and the
// billboards. Main thread only, but for the threads it starts.
class SceneRenderer : public PoolRebuilder {
public:
    static constexpr int ReflectionCubeSize = 64;

    // Loads what the graphics settings ask for and starts the threads.
    explicit SceneRenderer(World* drawn = nullptr);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Loads or reloads the shaders, the reflection cube and the post-effect target for the current
    // settings.
    void Init();
    // Once a frame after the world update; returns whether the post effect shows this frame.
    bool Update(float dt);
    // The post-effect target and the reflection cube; nothing without a current camera.
    void DrawPrePasses();
    // The main pass is Draw(false, false, 0, false).
    void Draw(bool noObjects, bool billboardPass, int cubeFace, bool intoEffectTarget);
    // Binds the object shader (or the reflective one, when asked and in use) with its lights and
    // samplers; returns it.
    ShaderProgram& BindObjectShader(bool reflective);
    void SetReflectionConstants(ShaderProgram& shader);

    void StartThreads();
    void StopThreads();
    void ClearPools(int bits) { pools.Clear(bits); }
    void RebuildPools(int bits) { pools.Rebuild(bits); }
    void RebuildPoolsNow(int bits) override { pools.Rebuild(bits); }
    void RequestPoolRebuild(int bits) override { pools.Request(bits); }
    // Before a soldier's or loose scrap piece's bones are freed: the soldier buffers drop them at once.
    void ForgetSoldierBones(Bone* bone) { pools.ForgetSoldierBones(bone); }
    // Before any other object's bones are freed: no pool draws them again.
    void ForgetBones(Bone* bone) { pools.ForgetBones(bone); }
    void ClearBillboards();
    SceneLighting* Lighting() const { return lighting; }

    const ObjectShaders& Shaders() const { return shaders; }
    bool ReflectionsOn() const { return reflectionsOn; }
    bool EffectAvailable() const { return effectAvailable; }
    const float* MaxTexCoord() const { return maxTexCoord; }
    float FlashLevel() const { return flashLevel; }
    const ScenePools& Pools() const { return pools; }
    int NextCubeFace() const { return nextCubeFace; }
    const RenderTexture& ReflectionCube() const { return reflectionCube; }

    World* world;  // cleared by the world when it goes away

private:
    void CreateEffectTarget();
    Vec3 ReflectionCentre() const;
    void DrawEffectQuad();
    void DrawScene(bool noObjects, bool billboardPass, int cubeFace);
    // The console's "quad" view: the land's collision triangles around the player's soldier.
    void DrawLandNearPlayer();
    void DrawObjects();
    void DrawWater();
    void DrawTrees(bool billboardPass);

    BillboardRenderer* billboards = nullptr;
    Sky* sky = nullptr;
    Texture waterColour;
    Texture waterNormal;
    ObjectShaders shaders;
    bool reflectionsOn = false;
    ScenePools pools;
    SceneLighting* lighting = nullptr;
    float elapsed = 0.0f;
    RenderTexture reflectionCube;
    int nextCubeFace = 0;
    RenderTexture effectTarget;
    float maxTexCoord[2] = {1.0f, 1.0f};
    bool effectAvailable = true;
    ShaderProgram effectShader;
    float flashLevel = 0.0f;
    Texture staticTexture;
    bool effectActive = false;
};

// The renderer whose Update ran last, which the console's pool commands act on; null when it is
// gone.
SceneRenderer* LastUpdatedSceneRenderer();
// The identity world matrix, for the terrain and grass passes.
void SetIdentityWorld();
// The terrain's hit along the segment, only where it lies on the segment.
bool TerrainSegmentHit(const Terrain& terrain, const Segment& segment, Vec3& hit, Vec3& normal, bool fastFirst,
                       bool skipBackFaces);
// The post-effect target's side for a screen side: 2048 above 1024, else 1024.
int EffectTargetSide(int screenSide);
