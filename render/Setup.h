#pragma once

#include <cstddef>
#include <cstdint>

// Vertex processing modes of Setup::vertexProcessing.
namespace VertexProcessing {
constexpr uint32_t Software = 0;
constexpr uint32_t Mixed = 1;
constexpr uint32_t Hardware = 2;
}  // namespace VertexProcessing

// The graphics set-up record: filled by the shell, handed to Graphics::CheckCaps and
// Graphics::CreateDevice. The device keeps its own copy (Graphics::GetSetup), whose colour32 and
// stencil may differ from what was asked.
struct Setup {
    uint32_t adapter;           // adapter ordinal
    bool fullscreen;            // false = windowed
    bool colour32;              // 32-bit colour, else 16-bit; windowed: whether the desktop has 32 bits
    uint32_t width;             // back-buffer width in pixels
    uint32_t height;            // back-buffer height in pixels
    bool tripleBuffer;          // two back buffers instead of one
    uint32_t vertexProcessing;  // VertexProcessing::*, written by Graphics::CheckCaps
    bool multithreaded;         // device used from several threads
    bool vsync;                 // present on the vertical retrace, else immediately
    bool stencil;               // a stencil buffer is wanted; cleared when none can be had
};

static_assert(sizeof(Setup) == 28, "Setup is a 28-byte record");
static_assert(offsetof(Setup, fullscreen) == 4 && offsetof(Setup, colour32) == 5);
static_assert(offsetof(Setup, width) == 8 && offsetof(Setup, height) == 12);
static_assert(offsetof(Setup, tripleBuffer) == 16 && offsetof(Setup, vertexProcessing) == 20);
static_assert(offsetof(Setup, multithreaded) == 24 && offsetof(Setup, vsync) == 25);
static_assert(offsetof(Setup, stencil) == 26);
