#pragma once

#include "core/CriticalSection.h"
#include "core/Matrix4.h"
#include "core/Vec3.h"
#include "render/Texture.h"
#include "scene/LightPath.h"
#include "scene/LightmapShading.h"
#include "scene/PointLight.h"

#include <atomic>
#include <cstdint>
#include <list>

class SceneRenderer;
class ShaderProgram;
class Terrain;
class Thread;

// One three-float light constant of a shader.
struct LightConstant {
    const char* name;
    Vec3 value;
};

// The lights of a passing day: the ambient level, the sun (light 0) and the opposite fill light
// (light 1) turning with the world's time of day, the sky's apex and horizon colours, and the
// short-lived point lights of which the four most important reach the shaders. It also keeps the
// terrain's light map, recomputed on the "Lightmap" thread at the highest shader quality.
//
// Threads: Update, AddPointLight and the shader constants run on the main thread. The renderer
// holds the lighting lock while it draws; the light map upload copies the bytes under it, then
// uploads them under the RenderLock alone. The light map thread reads its inputs under the lighting lock and hands the
// bytes back through the armed and ready flags.
class SceneLighting {
public:
    static constexpr int ChosenCount = 4;
    static constexpr int MaxLightConstants = 13;

    explicit SceneLighting(SceneRenderer* renderer);
    ~SceneLighting();
    SceneLighting(const SceneLighting&) = delete;
    SceneLighting& operator=(const SceneLighting&) = delete;

    // Once a frame: turns the sun, ages and chooses the point lights, takes the sky colours, and
    // keeps the light map going. Keeps the last view position while no camera is current.
    void Update(float dt);
    // Ignored at shader quality 0.
    void AddPointLight(Vec3 position, Vec3 colour, float life);
    // The constants a shader of the level receives: ambient and directional lights at levels 0 to
    // 3, the four chosen point lights (colour faded by life) at levels 1 to 3, nothing otherwise.
    int LightConstants(int32_t level, LightConstant (&out)[MaxLightConstants]) const;
    void SetShaderLights(ShaderProgram& program, int32_t level);
    // The chosen lights; the slots past the returned count hold the empty light.
    int GetChosenLights(PointLight* (&out)[ChosenCount]);
    // Lines from both lights, in red and blue of random brightness.
    void DrawDebug();

    void StartLightmapThread();
    void StopLightmapThread();
    // Does nothing below the highest shader quality. A thread other than the one that changes the
    // world passes the world lock, under which the terrain is read.
    void ComputeLightmap(bool sleepPerRow, CriticalSection* terrainLock = nullptr);
    uint8_t ShadeLightmapPoint(Vec3 point);
    // Copies the bytes into the texture; does nothing below the highest shader quality.
    void UploadLightmap();
    // Maps the world box onto [0, 1] in each axis: texel centres lie over the cells' ground points.
    void GetLightmapMatrix(Matrix4& out) const;
    // The light map's inputs of this moment, read under the lighting lock.
    LightmapInputs CopyLightmapInputs();

    CriticalSection lock;
    Thread* lightmapThread = nullptr;
    uint8_t lightmap[LightmapBytes];
    Texture lightmapTexture;
    Vec3 boxMin = {0.0f, 0.0f, 0.0f}, boxMax = {0.0f, 0.0f, 0.0f};
    std::atomic<unsigned char> armed{0};  // the thread may compute a new map
    std::atomic<unsigned char> ready{0};  // a new map waits for upload
    int uploadCount = 0;
    SceneRenderer* renderer;
    Terrain* terrain = nullptr;
    bool lightmapStarted = false;  // the first update has made the texture and the first map
    Vec3 viewPosition = {0.0f, 0.0f, 0.0f};
    Vec3 ambient = {0.3f, 0.3f, 0.3f};
    Vec3 light0Position = {0.0f, 0.0f, 0.0f}, light0Direction = {0.0f, 0.0f, 0.0f}, light0Colour = {1.0f, 0.9f, 0.8f};
    Vec3 light1Position = {0.0f, 0.0f, 0.0f}, light1Direction = {0.0f, 0.0f, 0.0f}, light1Colour = {0.2f, 0.2f, 0.5f};
    std::list<PointLight> pointLights;
    PointLight* chosen[ChosenCount];
    int chosenCount = 0;
    PointLight emptyLight = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 0, 0.0f};
    Vec3 apexColour = {0.0f, 0.0f, 0.0f}, horizonColour = {0.0f, 0.0f, 0.0f};
    LightPath apexPath, horizonPath;

private:
    void TurnSun(float timeOfDay);
    void AgeAndChoosePointLights(float dt, Vec3 viewPoint);
    void KeepLightmapGoing();
};

// The light map thread's procedure; data is the SceneLighting.
void LightmapThreadProc(Thread& thread, void* data);
