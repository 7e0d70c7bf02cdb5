// CPU time of the main pass on a busy level: the pooled objects, one binding of buffers and
// textures per batch, against drawing every object's model on its own as the pools replace.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/SettingsValues.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "model/MeshChunk.h"
#include "model/Model.h"
#include "render/BufferLock.h"
#include "render/Graphics.h"
#include "render/VertexFormat.h"
#include "render/gl/GLContext.h"
#include "render/gl/GLHeaders.h"
#include "scene/Camera.h"
#include "scene/SceneRenderer.h"
#include "scene/ViewProjection.h"
#include "world/GenericObject.h"
#include "world/World.h"

namespace {

// Each object has two parts, a root and one child, so a full draw is 600 * 2 = 1200 parts, or
// 14400 triangles.
constexpr int kObjects = 600;
constexpr int kKinds = 4;
// Must stay a third of the 36 indices in Box, because PartsDrawn divides by it to turn triangles
// into parts.
constexpr int kTrianglesPerPart = 12;

// The member order and size must match the format in Box: three floats of position, then the
// colour, with sizeof(Vertex) as the stride.
struct Vertex {
    float x, y, z;
    PackedColor colour;
};

template <typename Buffer, typename T>
void Fill(const Buffer& buffer, const T* values, std::size_t count) {
    BufferLock<Buffer> lock(buffer, true);
    void* data = nullptr;
    // The count is in elements, not bytes. If the lock yields no data, the copy is skipped and the
    // buffer keeps what it had.
    if (lock.GetData(data)) std::memcpy(data, values, count * sizeof(T));
}

// A box of one colour: eight corners, twelve triangles.
MeshChunk Box(PackedColor colour) {
    static const VertexFormat format{{VertexElementType::Float3, VertexUsage::Position},
                                     {VertexElementType::Color, VertexUsage::Color}};
    Vertex corners[8];
    // The bits of i choose the corner: bit 0 the x side, bit 1 the y side, bit 2 the height.
    // Corner 5 (binary 101) is (0.5, -0.5, 1), so the box stands on z = 0 and is one unit high.
    for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 1.0f : 0.0f, colour};
    // Six indices a face, as two triangles: z = 0, z = 1, then the two y sides and the two x
    // sides.
    const uint16_t indices[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                  2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    MeshChunk box;
    box.vertexBuffer.Create(8, format, sizeof(Vertex), false, true);
    Fill(box.vertexBuffer, corners, 8);
    box.indexBuffer.Create(36, false, true);
    Fill(box.indexBuffer, indices, 36);
    return box;
}

// A field of boxes of a few kinds, each object a model of a root and one child part, seen from
// above; the device and the level live for the whole run.
struct BusyLevel {
    BusyLevel() {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 320;
        setup.height = 240;
        Graphics::CreateDevice(nullptr, &setup);
        Settings::Values().shaderQuality = 0;
        Settings::Values().reflections = 0;
        Settings::Values().postEffect = 0;
        // The world and the renderer need each other, so the world starts without a renderer and
        // is given it once that exists.
        world = std::make_unique<World>(nullptr);
        renderer = std::make_unique<SceneRenderer>(world.get());
        world->renderer = renderer.get();
        // The factor stays at 4 or less, so no byte carries into the next: the kinds run from
        // 0xFF3F3F3F to 0xFFFCFCFC.
        for (int kind = 0; kind < kKinds; ++kind) kinds.push_back(Box(0xFF000000u | (0x3F3F3Fu * (kind + 1))));
        for (int i = 0; i < kObjects; ++i) {
            auto* object = new GenericObject(world.get());
            object->model.CreateEmpty(false);
            Bone* root = object->model.Root();
            root->mesh.Data()->chunks.push_back(kinds[i % kKinds]);
            Bone* top = NewBone();
            // The child takes the next kind, wrapping round, so the two parts of one object always
            // differ: object 3 has kinds 3 and 0.
            top->mesh.Data()->chunks.push_back(kinds[(i + 1) % kKinds]);
            top->SetPosition({0, 0, 1}, true);
            root->AddChild(top);
            // Rows of 25, two units apart: object 0 is at (-25, -25) and object 599 at (23, 21),
            // which leaves a gap of one unit between boxes.
            root->SetPosition({static_cast<float>(i % 25) * 2.0f - 25.0f, static_cast<float>(i / 25) * 2.0f - 25.0f, 0},
                              true);
            world->genericObjects.push_back(object);
        }
        // Comes after the loop, when the world's list holds every object to be pooled.
        renderer->RebuildPoolsNow(PoolAll);
        camera.SetPosition({0, -40, 50}, true);
        camera.SetTarget({0, 0, 0}, true);
        camera.SetUp({0, 0, 1}, true);
    }
    ~BusyLevel() {
        // The order matters: threads stop before the renderer goes, the renderer goes before the
        // world it points to, and the device goes last. The members are emptied by hand because
        // their own destructors would run only after ReleaseDevice.
        renderer->StopThreads();
        renderer.reset();
        world.reset();
        kinds.clear();
        Graphics::ReleaseDevice();
    }

    void BeginFrame() {
        SetViewportAndProjection(0, 0, 320, 240, 1, 2500);
        camera.Apply(nullptr, false);
        Graphics::Clear(0xFF000000, true, true, false);
    }

    std::unique_ptr<World> world;
    std::unique_ptr<SceneRenderer> renderer;
    std::vector<MeshChunk> kinds;
    Camera camera;
};

BusyLevel& Level() {
    // Built on the first call by whichever benchmark runs first, and shared by both. They call it
    // before their timed loops, so the set-up is not measured.
    static BusyLevel level;
    return level;
}

// The box parts a draw really made, from the triangles the device counted while it ran: the level
// has no land, water or sky, so all but the pass's own few triangles are the boxes'.
template <typename DrawStep>
double PartsDrawn(DrawStep draw) {
    static const auto genQueries = reinterpret_cast<PFNGLGENQUERIESPROC>(GLContext::GetProcAddress("glGenQueries"));
    static const auto beginQuery = reinterpret_cast<PFNGLBEGINQUERYPROC>(GLContext::GetProcAddress("glBeginQuery"));
    static const auto endQuery = reinterpret_cast<PFNGLENDQUERYPROC>(GLContext::GetProcAddress("glEndQuery"));
    static const auto queryResult =
        reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(GLContext::GetProcAddress("glGetQueryObjectuiv"));
    static const auto deleteQueries =
        reinterpret_cast<PFNGLDELETEQUERIESPROC>(GLContext::GetProcAddress("glDeleteQueries"));
    // Without the query functions nothing is drawn, and the counter shows -1.
    if (!genQueries || !beginQuery || !endQuery || !queryResult || !deleteQueries) return -1.0;
    GLuint query = 0;
    genQueries(1, &query);
    beginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    endQuery(GL_PRIMITIVES_GENERATED);
    GLuint triangles = 0;
    // Asking for GL_QUERY_RESULT waits for the device to finish, which is why the counting is kept
    // out of the timed loops.
    queryResult(query, GL_QUERY_RESULT, &triangles);
    deleteQueries(1, &query);
    // The whole-number division drops a remainder below twelve: 14402 triangles still give 1200
    // parts.
    return static_cast<double>(triangles / kTrianglesPerPart);
}

void DrawPooled(BusyLevel& level) { level.renderer->Draw(false, false, 0, false); }

void DrawOneByOne(BusyLevel& level) {
    for (GenericObject* object : level.world->genericObjects) object->model.Draw(false);
}

void BM_MainPassPooled(benchmark::State& state) {
    BusyLevel& level = Level();
    for (auto _ : state) {
        level.BeginFrame();
        DrawPooled(level);
        // Waits until the frame's commands are complete, so that none of its work spills into the
        // next iteration.
        glFinish();
    }
    std::size_t batches = level.renderer->Pools().Generic().Batches().size();
    state.counters["batches"] = static_cast<double>(batches);
    level.BeginFrame();
    state.counters["parts drawn"] = PartsDrawn([&] { DrawPooled(level); });
}
BENCHMARK(BM_MainPassPooled)->Unit(benchmark::kMillisecond);

void BM_ObjectsOneByOne(benchmark::State& state) {
    BusyLevel& level = Level();
    for (auto _ : state) {
        level.BeginFrame();
        DrawOneByOne(level);
        glFinish();
    }
    level.BeginFrame();
    // Comparable with the pooled benchmark's counter: equal numbers mean both ways drew the same
    // amount of boxes.
    state.counters["parts drawn"] = PartsDrawn([&] { DrawOneByOne(level); });
}
BENCHMARK(BM_ObjectsOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace
