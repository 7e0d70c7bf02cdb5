/*
 * Turns the time of day into light directions, ambient level and sky colours, ranks the point
 * lights, and keeps a terrain light map fresh. Update does this once a frame and writes the light
 * map's inputs under the lock, from where CopyLightmapInputs takes them as one set. The light map
 * bytes pass between two threads by a pair of flags: armed lets LightmapThreadProc write them,
 * ready lets the main thread upload them, and each side sets the other's flag only after it has
 * finished with the bytes.
 */
#include "scene/SceneLighting.h"

#include "app/Settings.h"
#include "core/CpuInfo.h"
#include "core/MathConstants.h"
#include "core/Matrix3.h"
#include "core/Random.h"
#include "core/ScopedLock.h"
#include "core/Thread.h"
#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/ShaderProgram.h"
#include "render/TextureLock.h"
#include "scene/Camera.h"
#include "scene/SceneRenderer.h"
#include "world/World.h"

#include <cmath>
#include <cstring>
#include <random>

namespace {

constexpr float SunDistance = 5000.0f;
// Keeps the divisor above zero and limits how much nearness counts: a fresh light scores 1/15 at
// the view point and 1/30 at 15 units.
constexpr float PriorityDistanceBias = 15.0f;
constexpr float DebugLineReach = 100.0f;

// The day's key colours, spread evenly from time 0: night, dawn, noon, dusk, night.
const std::vector<Vec3> ApexKeys = {{0.0f, 0.0f, 0.1f}, {0.0f, 0.0f, 0.15f}, {0.3f, 0.1f, 0.5f}, {0.4f, 0.3f, 0.7f},
                                    {0.4f, 0.5f, 1.0f}, {0.4f, 0.3f, 0.8f},  {0.6f, 0.1f, 0.5f}, {0.0f, 0.0f, 0.15f}};
const std::vector<Vec3> HorizonKeys = {{0.0f, 0.0f, 0.05f}, {0.0f, 0.0f, 0.1f}, {0.5f, 0.4f, 0.2f},
                                       {0.6f, 0.6f, 0.5f},  {0.7f, 0.7f, 1.0f}, {0.45f, 0.4f, 0.9f},
                                       {0.5f, 0.15f, 0.3f}, {0.0f, 0.0f, 0.1f}};

const char* const PointPositionNames[SceneLighting::ChosenCount] = {"pl0Pos", "pl1Pos", "pl2Pos", "pl3Pos"};
const char* const PointColourNames[SceneLighting::ChosenCount] = {"pl0Clr", "pl1Clr", "pl2Clr", "pl3Clr"};

// A light given no life has none left to fade.
float LifeFraction(const PointLight& light) { return light.maxLife > 0.0f ? light.life / light.maxLife : 0.0f; }

// The debug lines' own random numbers in [0, 1]: drawing must not move the game's random stream, or
// how many frames were drawn would change how a battle goes.
float DebugRandom() {
    static std::minstd_rand stream;
    return static_cast<float>(stream() % (GameRandomMax + 1)) / static_cast<float>(GameRandomMax);
}

// A short line from a light in a random direction, for seeing where the lights are.
void DebugLine(Vec3 from, float red, float blue) {
    const Vec3 offset = {(DebugRandom() - DebugRandom()) * DebugLineReach,
                         (DebugRandom() - DebugRandom()) * DebugLineReach,
                         (DebugRandom() - DebugRandom()) * DebugLineReach};
    const float brightness = DebugRandom();
    Graphics::Color3f(red * brightness, 0.0f, blue * brightness);
    Graphics::Vertex3f(from.x, from.y, from.z);
    Graphics::Vertex3f(from.x + offset.x, from.y + offset.y, from.z + offset.z);
}

}  // namespace

SceneLighting::SceneLighting(SceneRenderer* owner) : renderer(owner) {
    std::memset(lightmap, 128, sizeof lightmap);
    // No slot is ever null, so the shader constants can be read without a check even before the
    // first update.
    for (PointLight*& slot : chosen) slot = &emptyLight;
    apexPath.Build(ApexKeys);
    horizonPath.Build(HorizonKeys);
    // The lights stand where the sun is from the start, not at the world's origin, until the first
    // update turns them to the time of day.
    TurnSun(0.0f);
}

SceneLighting::~SceneLighting() { StopLightmapThread(); }

void SceneLighting::Update(float dt) {
    World* world = renderer ? renderer->world : nullptr;
    if (!world) return;
    const float t = world->timeOfDay;
    {
        ScopedLock guard(lock);
        const Terrain& land = world->terrain;
        // The margins keep the box 11 units high even over flat land, so GetLightmapMatrix has a
        // height to divide by.
        boxMin = {land.minX, land.minY, land.minHeight - 1.0f};
        boxMax = {land.maxX, land.maxY, land.maxHeight + 10.0f};
        TurnSun(t);
        if (const CameraBase* camera = GetCurrentCamera()) viewPosition = camera->GetPosition();
    }
    // Runs from 0.1 at time 0 through 0.2 at 0.25 to 0.3 at 0.5, and back.
    const float a = 0.2f - 0.1f * std::cos(2.0f * Pi * t);
    ambient = {a, a, a};
    AgeAndChoosePointLights(dt, world->GetViewPoint());
    apexColour = apexPath.Evaluate(t);
    horizonColour = horizonPath.Evaluate(t);
    KeepLightmapGoing();
}

void SceneLighting::TurnSun(float timeOfDay) {
    // The turned vector is at right angles to the axis and so sweeps a full circle each day. At
    // time 0.25 the angle is pi, the direction (0, 0, -1), and light 0 stands at height 5000; at
    // 0.75 it is as far below.
    const Matrix3 turn = Matrix3::FromAxisAngle(Vec3{1.0f, 1.0f, 0.0f}.Normalized(), 2.0f * Pi * timeOfDay + Pi / 2.0f);
    light0Direction = Matrix3::Transform(turn, {0.0f, 0.0f, 1.0f});
    light1Direction = -light0Direction;
    light0Position = light0Direction * -SunDistance;
    light1Position = light1Direction * -SunDistance;
}

void SceneLighting::AgeAndChoosePointLights(float dt, Vec3 viewPoint) {
    for (auto it = pointLights.begin(); it != pointLights.end();) {
        // Inactive lights do not age. A life of exactly 0 is kept, with no colour left; only a
        // negative one is erased, which also keeps the square root below defined.
        if (it->active) it->life -= dt;
        it = it->life < 0.0f ? pointLights.erase(it) : std::next(it);
    }
    // Near and fresh lights matter most, wherever in the world the view is.
    for (PointLight& light : pointLights) {
        // The square root lets a light hold its rank for longer while it fades: at a quarter of
        // its life it still scores half.
        light.priority =
            std::sqrt(LifeFraction(light)) / (Vec3::Distance(light.position, viewPoint) + PriorityDistanceBias);
    }
    // Sorting a list relinks its nodes without moving them, so the pointers put in chosen below
    // stay valid until a later call erases their lights and chooses anew.
    pointLights.sort([](const PointLight& a, const PointLight& b) { return a.priority > b.priority; });
    chosenCount = 0;
    for (PointLight& light : pointLights) {
        if (chosenCount == ChosenCount) break;
        chosen[chosenCount++] = &light;
    }
    for (int k = chosenCount; k < ChosenCount; ++k) chosen[k] = &emptyLight;
}

// A new light starts at full life and waits in the list; it can reach the shaders only after the
// next Update has ranked it.
void SceneLighting::AddPointLight(Vec3 position, Vec3 colour, float life) {
    if (Settings::ShaderQuality() == 0) return;
    pointLights.push_back({position, colour, life, life, 1, 100.0f});
}

// The five fixed constants and two for each of the four point lights make 13, the size of the
// caller's array; another constant needs a larger MaxLightConstants.
int SceneLighting::LightConstants(int32_t level, LightConstant (&out)[MaxLightConstants]) const {
    int n = 0;
    if (level < 0 || level > 3) return n;
    out[n++] = {"lightAmbient", ambient};
    // The stored directions point away from the lights; the shader gets the reverse, towards them.
    out[n++] = {"light0Dir", -light0Direction};
    out[n++] = {"light1Dir", -light1Direction};
    out[n++] = {"light0Clr", light0Colour};
    out[n++] = {"light1Clr", light1Colour};
    if (level == 0) return n;
    for (int k = 0; k < ChosenCount; ++k) {
        out[n++] = {PointPositionNames[k], chosen[k]->position};
        out[n++] = {PointColourNames[k], chosen[k]->colour * LifeFraction(*chosen[k])};
    }
    return n;
}

void SceneLighting::SetShaderLights(ShaderProgram& program, int32_t level) {
    LightConstant constants[MaxLightConstants];
    const int count = LightConstants(level, constants);
    for (int i = 0; i < count; ++i) program.SetVector3(constants[i].name, &constants[i].value.x);
}

int SceneLighting::GetChosenLights(PointLight* (&out)[ChosenCount]) {
    for (int k = 0; k < ChosenCount; ++k) out[k] = chosen[k];
    return chosenCount;
}

void SceneLighting::DrawDebug() {
    Graphics::UnbindShaders();
    Graphics::UnbindTexture(0);
    Graphics::SetWorldMatrix(Matrix4::Identity());
    Graphics::Begin(PrimitiveKind::Lines);
    DebugLine(light0Position, 1.0f, 0.0f);
    DebugLine(light1Position, 0.0f, 1.0f);
    Graphics::End();
}

void SceneLighting::KeepLightmapGoing() {
    // The first map is computed and uploaded on this thread while armed is still 0, so a light map
    // thread that already runs leaves the bytes alone. UploadLightmap clears armed, so it must be
    // set after it.
    if (!lightmapStarted) {
        lightmapStarted = true;
        terrain = &renderer->world->terrain;
        lightmapTexture.Create(LightmapSize, LightmapSize, TextureKind::Alpha, 1, false);
        ComputeLightmap(false);
        UploadLightmap();
        ready.store(0, std::memory_order_release);
        StartLightmapThread();
        armed.store(1, std::memory_order_release);
        return;
    }
    // Reading ready with acquire makes the thread's finished bytes visible here. Re-arming comes
    // after the upload, since the thread may overwrite the bytes from then on.
    if (ready.load(std::memory_order_acquire)) {
        UploadLightmap();
        ready.store(0, std::memory_order_relaxed);
        armed.store(1, std::memory_order_release);
    }
}

void SceneLighting::StartLightmapThread() {
    if (Settings::ShaderQuality() <= 2 || lightmapThread) return;
    lightmapThread = new Thread(LightmapThreadProc, "Lightmap", this);
}

void SceneLighting::StopLightmapThread() {
    delete lightmapThread;
    lightmapThread = nullptr;
}

LightmapInputs SceneLighting::CopyLightmapInputs() {
    ScopedLock guard(lock);
    return {boxMin, boxMax, {light0Position, light1Position}, viewPosition};
}

void SceneLighting::ComputeLightmap(bool sleepPerRow, CriticalSection* terrainLock) {
    if (Settings::ShaderQuality() < 3 || !terrain) return;
    ComputeLightmapBytes(*terrain, CopyLightmapInputs(), lightmap, sleepPerRow, terrainLock);
}

uint8_t SceneLighting::ShadeLightmapPoint(Vec3 point) {
    return terrain ? ::ShadeLightmapPoint(*terrain, CopyLightmapInputs(), point) : 0;
}

void SceneLighting::UploadLightmap() {
    if (Settings::ShaderQuality() < 3) return;
    // The bytes are taken under the lighting lock and uploaded under the render lock, never both at
    // once: the scene is drawn holding the lighting lock and takes the render lock inside it.
    uint8_t bytes[LightmapBytes];
    {
        ScopedLock lighting(lock);
        std::memcpy(bytes, lightmap, sizeof bytes);
    }
    ScopedLock render(RenderLock);
    TextureLock texels(lightmapTexture, false, true);
    void* data;
    int32_t pitch, slicePitch, bits, width, height, depth;
    if (!texels.GetInfo(data, pitch, slicePitch, bits, width, height, depth) || bits != 8) return;
    for (int row = 0; row < LightmapSize; ++row) {
        // The texture's rows may be longer than the map's, so each starts at its own pitch.
        std::memcpy(static_cast<unsigned char*>(data) + row * pitch, bytes + row * LightmapSize, LightmapSize);
    }
    armed.store(0, std::memory_order_relaxed);
    ++uploadCount;
}

void SceneLighting::GetLightmapMatrix(Matrix4& out) const {
    const Vec3 size = boxMax - boxMin;
    out = Matrix4::Identity();
    // Elements 0, 5 and 10 scale; 3, 7 and 11 shift. With x from -100 to 300 they are 1/400 and
    // 0.25, so x = 100 gives 0.25 + 0.25 = 0.5.
    out.m[0] = 1.0f / size.x;
    out.m[5] = 1.0f / size.y;
    out.m[10] = 1.0f / size.z;
    out.m[3] = -boxMin.x / size.x;
    out.m[7] = -boxMin.y / size.y;
    out.m[11] = -boxMin.z / size.z;
}

void LightmapThreadProc(Thread& thread, void* data) {
    SceneLighting& lighting = *static_cast<SceneLighting*>(data);
    CpuInfo cpu;
    GetCpuInfo(cpu);
    const bool oneProcessor = cpu.logicalProcessors <= 1;
    while (!thread.StopRequested()) {
        thread.SleepUnlessStopped(oneProcessor ? 60 : 30);
        World* world = lighting.renderer->world;
        // Stop is asked for again after the sleep, so that a long computation is not begun during
        // shutdown.
        if (!lighting.armed.load(std::memory_order_acquire) || !lighting.terrain || !world || thread.StopRequested())
            continue;
        // The level load and the editor's terrain placement free the terrain under the world lock.
        lighting.ComputeLightmap(oneProcessor, &world->lock);
        // Disarm before announcing, so that the main thread's re-arming is never lost.
        lighting.armed.store(0, std::memory_order_relaxed);
        lighting.ready.store(1, std::memory_order_release);
    }
}
