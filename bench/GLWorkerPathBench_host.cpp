// What OpenGL work from a worker thread costs: the game's queue (the worker fills CPU copies, the
// context's thread makes and uploads at its next frame start or bind) against a context shared
// with each worker (the worker uploads itself and fences; the context's thread waits on the fence).
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "render/Graphics.h"
#include "render/TextureLock.h"
#include "render/gl/GLHeaders.h"

namespace {

// The first texel of the texture bound on unit 0 is the colour the worker wrote.
bool BoundTextureHolds(uint32_t colour) {
    std::vector<uint32_t> texels(4096 * 4096);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    return texels[0] == colour;
}

// A thread that runs one job at a time for the caller and waits until it is done.
class Worker {
public:
    explicit Worker(std::function<void()> atStart = {}, std::function<void()> atEnd = {})
        : thread([this, atStart, atEnd] { Loop(atStart, atEnd); }) {}
    ~Worker() {
        Run({});
        thread.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // An empty job ends the thread.
    void Run(std::function<void()> job) {
        std::unique_lock<std::mutex> hold(lock);
        pending = std::move(job);
        hasJob = true;
        changed.notify_all();
        changed.wait(hold, [this] { return !hasJob; });
    }

private:
    void Loop(const std::function<void()>& atStart, const std::function<void()>& atEnd) {
        if (atStart) atStart();
        for (;;) {
            std::unique_lock<std::mutex> hold(lock);
            changed.wait(hold, [this] { return hasJob; });
            const bool stop = !pending;
            if (pending) pending();
            hasJob = false;
            changed.notify_all();
            if (stop) break;
        }
        if (atEnd) atEnd();
    }

    std::mutex lock;
    std::condition_variable changed;
    std::function<void()> pending;
    bool hasJob = false;
    std::thread thread;
};

class Device {
public:
    Device() {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 64;
        setup.height = 64;
        ready = Graphics::CreateDevice(nullptr, &setup);
    }
    ~Device() { Graphics::ReleaseDevice(); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    bool ready;
};

void FillTexture(const Texture& texture, uint32_t colour) {
    TextureLock lock(texture, false, true);
    void* data = nullptr;
    int32_t rowPitch = 0, slicePitch = 0, bits = 0, width = 0, height = 0, depth = 0;
    if (!lock.GetInfo(data, rowPitch, slicePitch, bits, width, height, depth)) return;
    for (int32_t i = 0; i < width * height; ++i) std::memcpy(static_cast<unsigned char*>(data) + i * 4, &colour, 4);
}

// The context's thread at a frame start with nothing queued: the cost every frame pays.
void QueueIdleFrameStart(benchmark::State& state) {
    Device device;
    if (!device.ready) state.SkipWithError("no OpenGL device");
    for (auto _ : state) benchmark::DoNotOptimize(Graphics::BeginFrame(0.0f, true, true));
}
BENCHMARK(QueueIdleFrameStart);

// One texture of edge range(0) made and filled on a worker, then bound on the context's thread.
// Real time covers both threads; "main_us" is the context thread's share (its frame start).
void QueueWorkerTexture(benchmark::State& state) {
    Device device;
    if (!device.ready) state.SkipWithError("no OpenGL device");
    const auto edge = static_cast<int32_t>(state.range(0));
    Worker worker;
    Texture texture;
    double mainSeconds = 0;
    for (auto _ : state) {
        worker.Run([&] {
            texture.Create(edge, edge, TextureKind::RGBA, 1, false);
            FillTexture(texture, 0xFF112233u);
        });
        const auto start = std::chrono::steady_clock::now();
        Graphics::BeginFrame(0.0f, true, true);
        texture.Bind(0);
        glFlush();
        mainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["main_us"] = benchmark::Counter(mainSeconds * 1e6 / static_cast<double>(state.iterations()));
    if (!BoundTextureHolds(0xFF112233u)) state.SkipWithError("the texture did not arrive");
    worker.Run([&] { texture.Release(); });
    Graphics::BeginFrame(0.0f, true, true);
}
BENCHMARK(QueueWorkerTexture)->Arg(64)->Arg(256)->Arg(1024)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The entry points of fence objects, which a shared context needs before another context may use
// what it uploaded.
struct FenceEntries {
    PFNGLFENCESYNCPROC fenceSync = nullptr;
    PFNGLWAITSYNCPROC waitSync = nullptr;
    PFNGLDELETESYNCPROC deleteSync = nullptr;
    bool Load() {
        fenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(eglGetProcAddress("glFenceSync"));
        waitSync = reinterpret_cast<PFNGLWAITSYNCPROC>(eglGetProcAddress("glWaitSync"));
        deleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(eglGetProcAddress("glDeleteSync"));
        return fenceSync && waitSync && deleteSync;
    }
};

// A context sharing objects with the device's, made current on the calling thread.
EGLContext MakeSharedContext(EGLDisplay display, EGLContext shared) {
    eglBindAPI(EGL_OPENGL_API);  // a per-thread choice
    EGLint configId = 0;
    eglQueryContext(display, shared, EGL_CONFIG_ID, &configId);
    const EGLint configAttributes[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) return EGL_NO_CONTEXT;
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, shared, contextAttributes);
    if (context != EGL_NO_CONTEXT) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
    return context;
}

void ReleaseSharedContext(EGLDisplay display, EGLContext context) {
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglReleaseThread();
}

// What a worker thread pays to own a shared context: creation, making it current, and its end.
void SharedContextPerWorkerThread(benchmark::State& state) {
    Device device;
    if (!device.ready) state.SkipWithError("no OpenGL device");
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLContext main = eglGetCurrentContext();
    for (auto _ : state) {
        std::thread thread([&] {
            const EGLContext context = MakeSharedContext(display, main);
            if (context == EGL_NO_CONTEXT) return;
            ReleaseSharedContext(display, context);
        });
        thread.join();
    }
}
BENCHMARK(SharedContextPerWorkerThread)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same texture made and uploaded by a worker in its own shared context, fenced, then bound on
// the context's thread after waiting on the fence.
void SharedContextWorkerTexture(benchmark::State& state) {
    Device device;
    FenceEntries fences;
    if (!device.ready || !fences.Load()) state.SkipWithError("no OpenGL device with fences");
    const auto edge = static_cast<int32_t>(state.range(0));
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLContext main = eglGetCurrentContext();
    EGLContext context = EGL_NO_CONTEXT;
    Worker worker([&] { context = MakeSharedContext(display, main); }, [&] { ReleaseSharedContext(display, context); });
    std::vector<uint32_t> texels(static_cast<size_t>(edge) * edge, 0xFF112233u);
    GLuint name = 0;
    GLsync fence = nullptr;
    double mainSeconds = 0;
    for (auto _ : state) {
        worker.Run([&] {
            if (name) glDeleteTextures(1, &name);
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, edge, edge, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
            fence = fences.fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
            glFlush();
        });
        const auto start = std::chrono::steady_clock::now();
        fences.waitSync(fence, 0, GL_TIMEOUT_IGNORED);
        fences.deleteSync(fence);
        glBindTexture(GL_TEXTURE_2D, name);
        glFlush();
        mainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["main_us"] = benchmark::Counter(mainSeconds * 1e6 / static_cast<double>(state.iterations()));
    if (!BoundTextureHolds(0xFF112233u)) state.SkipWithError("the texture did not arrive");
    glBindTexture(GL_TEXTURE_2D, 0);
    worker.Run([&] { glDeleteTextures(1, &name); });
}
BENCHMARK(SharedContextWorkerTexture)->Arg(64)->Arg(256)->Arg(1024)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
