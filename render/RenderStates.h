#pragma once

#include <cstdint>

#include "core/Matrix4.h"
#include "core/Viewport.h"

// The on/off render states. The values are part of the interface.
enum class RenderFlag : int32_t {
    DepthTest = 0,
    DepthWrite = 1,
    Blend = 2,
    AlphaTest = 3,
    Stencil = 4,
    Lighting = 5,
    Wireframe = 6,   // wireframe fill when on, solid when off
    ColorWrite = 7,  // all four channels when on, none when off
    Count
};

// Depth, alpha-test and stencil comparisons.
enum class CompareFunc : int32_t { Never, Always, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Count };

// Increment and decrement clamp; they do not wrap.
enum class StencilOp : int32_t { Keep, Zero, Replace, IncrementSaturate, DecrementSaturate, Invert, Count };

// Every value from SrcAlphaSaturate on means SrcAlphaSaturate.
enum class BlendFactor : int32_t {
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
    SrcAlphaSaturate,
    Count
};

// Which winding is culled; the winding mirror exchanges the first two on the device.
enum class CullMode : int32_t { CullCounterClockwise, CullClockwise, None, Count };

// Setters write the device state at once and keep what they wrote on the program's side
// (RenderStateRecord.h); getters answer from there and never ask the driver. Values outside an
// enumeration are ignored by setters.
namespace Graphics {

void SetRenderFlag(RenderFlag flag, bool on);
// Depth test only for the z-buffer-on value, wireframe only for the wireframe fill, colour write
// only with all four channels; the rest are on when non-zero.
bool GetRenderFlag(RenderFlag flag);

void SetCullMode(CullMode mode);
// The mode last set, read through the current mirror flag.
CullMode GetCullMode();
// Keeps the logical cull mode and turns its device winding over while on. Survives a reset.
void SetMirrored(bool on);
bool IsMirrored();

void SetDepthFunc(CompareFunc func);
CompareFunc GetDepthFunc();
void SetAlphaFunc(CompareFunc func);
CompareFunc GetAlphaFunc();
// The reference is stored in 0..255 (the value times 255, truncated) and read back divided by 255.
void SetAlphaRef(float reference);
float GetAlphaRef();
void SetStencilFunc(CompareFunc func, uint32_t reference);
CompareFunc GetStencilFunc();
uint32_t GetStencilRef();
void SetStencilOps(StencilOp fail, StencilOp depthFail, StencilOp pass);
StencilOp GetStencilFailOp();
StencilOp GetStencilDepthFailOp();
StencilOp GetStencilPassOp();
void SetBlendFunc(BlendFactor source, BlendFactor destination);

// World and view in the Matrix4 convention; getters return what the setters were given.
void SetWorldMatrix(const Matrix4& matrix);
Matrix4 GetWorldMatrix();
void SetViewMatrix(const Matrix4& matrix);
Matrix4 GetViewMatrix();
// The projection in the device's own layout (translation terms in elements 12 to 14, the
// perspective term in element 11), as every projection builder of the game produces it.
void SetProjectionMatrix(const float matrix[16]);
void GetProjectionMatrix(float matrix[16]);
void TransposeMatrix(float matrix[16]);

void SetViewport(const Viewport& viewport);
Viewport GetViewport();
void SetViewportRect(int32_t x, int32_t y, int32_t width, int32_t height);
void GetViewportRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height);
// The viewport over the whole back buffer (the active Setup's width and height).
void ResetViewport();

// Identity world and view, a pixel projection over the rectangle (origin top left, y downwards,
// a point with z = 0 at the nearest depth) and the viewport over the same rectangle.
void Begin2D(int32_t x, int32_t y, int32_t width, int32_t height);
// Begin2D over the whole back buffer (the active Setup's width and height).
void Begin2DFullScreen();
// Depth test, depth write, blend and alpha test on; stencil, lighting and wireframe off; colour
// write on; counter-clockwise culling; alpha reference 0 with NotEqual; depth LessEqual; blend
// source alpha over inverse source alpha; identity projection, view and world; the full viewport.
// Runs after the device's creation and after every reset.
void SetDefaultRenderStates();
// The flag part of SetDefaultRenderStates, in its order.
void SetDefaultRenderFlags();

// The back end's translation tables. Unknown device values read as GreaterEqual and Invert.
uint32_t ToNativeRenderFlag(RenderFlag flag);
uint32_t ToNativeCompare(CompareFunc func);
CompareFunc FromNativeCompare(uint32_t native);
uint32_t ToNativeStencilOp(StencilOp op);
StencilOp FromNativeStencilOp(uint32_t native);
uint32_t ToNativeBlend(BlendFactor factor);

}  // namespace Graphics
