/*
 * Translates the renderer's own states, matrices and viewport into Direct3D 9 calls, using lookup
 * tables indexed by enum value. The setters for flags, comparisons, stencil, culling, matrices and
 * viewport write to the shared States() record first and to the device second, so the record stays
 * current while no device exists. World and view matrices are transposed on the way, whereas the
 * projection is passed as given. Begin2D is built from those setters, and SetDefaultDeviceStates
 * puts fixed-function defaults on a ready device.
 */
#include <cstring>
#include <iterator>

#include "render/CullWinding.h"
#include "render/D3D9Private.h"
#include "render/Graphics.h"
#include "render/Projection2D.h"
#include "render/RenderStateRecord.h"

namespace {

// Both values are spelled out because some states are not plain booleans: fill mode switches
// between wireframe and solid, and colour writing between a four-channel mask and 0.
struct FlagState {
    D3DRENDERSTATETYPE state;
    DWORD on;
    DWORD off;
};

// Indexed by RenderFlag.
constexpr FlagState FlagStates[] = {
    {D3DRS_ZENABLE, D3DZB_TRUE, D3DZB_FALSE},
    {D3DRS_ZWRITEENABLE, TRUE, FALSE},
    {D3DRS_ALPHABLENDENABLE, TRUE, FALSE},
    {D3DRS_ALPHATESTENABLE, TRUE, FALSE},
    {D3DRS_STENCILENABLE, TRUE, FALSE},
    {D3DRS_LIGHTING, TRUE, FALSE},
    {D3DRS_FILLMODE, D3DFILL_WIREFRAME, D3DFILL_SOLID},
    {D3DRS_COLORWRITEENABLE,
     D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN | D3DCOLORWRITEENABLE_BLUE | D3DCOLORWRITEENABLE_ALPHA, 0},
};
// Catches a flag added without a row; rows in the wrong order still pass.
static_assert(std::size(FlagStates) == static_cast<size_t>(RenderFlag::Count));

// Copies the sixteen floats as they stand, so the matrix must already be in the device's
// row-vector layout.
void SetTransform(IDirect3DDevice9* device, D3DTRANSFORMSTATETYPE which, const float matrix[16]) {
    D3DMATRIX native;
    static_assert(sizeof(native) == 16 * sizeof(float));
    std::memcpy(&native, matrix, sizeof(native));
    device->SetTransform(which, &native);
}

// Indexed by CompareFunc.
constexpr D3DCMPFUNC CompareFuncs[] = {D3DCMP_NEVER, D3DCMP_ALWAYS,    D3DCMP_EQUAL,   D3DCMP_NOTEQUAL,
                                       D3DCMP_LESS,  D3DCMP_LESSEQUAL, D3DCMP_GREATER, D3DCMP_GREATEREQUAL};
static_assert(std::size(CompareFuncs) == static_cast<size_t>(CompareFunc::Count));

// Indexed by StencilOp.
constexpr D3DSTENCILOP StencilOps[] = {D3DSTENCILOP_KEEP,    D3DSTENCILOP_ZERO,    D3DSTENCILOP_REPLACE,
                                       D3DSTENCILOP_INCRSAT, D3DSTENCILOP_DECRSAT, D3DSTENCILOP_INVERT};
static_assert(std::size(StencilOps) == static_cast<size_t>(StencilOp::Count));

// Indexed by BlendFactor.
constexpr D3DBLEND BlendFactors[] = {D3DBLEND_ZERO,         D3DBLEND_ONE,          D3DBLEND_SRCCOLOR,
                                     D3DBLEND_INVSRCCOLOR,  D3DBLEND_SRCALPHA,     D3DBLEND_INVSRCALPHA,
                                     D3DBLEND_DESTALPHA,    D3DBLEND_INVDESTALPHA, D3DBLEND_DESTCOLOR,
                                     D3DBLEND_INVDESTCOLOR, D3DBLEND_SRCALPHASAT};
static_assert(std::size(BlendFactors) == static_cast<size_t>(BlendFactor::Count));

// Indexed by CulledWinding.
constexpr D3DCULL CullValues[] = {D3DCULL_CCW, D3DCULL_CW, D3DCULL_NONE};

template <typename Native, size_t N, typename Enum>
Enum FromNative(const Native (&table)[N], uint32_t native, Enum unknown) {
    // Inverts a table by searching it: D3DCMP_LESS is found at index 4 of CompareFuncs, so it
    // gives the CompareFunc numbered 4.
    for (size_t i = 0; i < N; ++i)
        if (static_cast<uint32_t>(table[i]) == native) return static_cast<Enum>(i);
    return unknown;
}

template <typename Enum>
bool InRange(Enum value) {
    // The unsigned cast turns a negative value into a large one, so -1 becomes 4294967295 and one
    // comparison covers both ends of the range.
    return static_cast<uint32_t>(value) < static_cast<uint32_t>(Enum::Count);
}

void SetState(D3DRENDERSTATETYPE state, DWORD value) {
    if (IDirect3DDevice9* device = Graphics::GetDevice()) device->SetRenderState(state, value);
}

// Matrix4 acts on column vectors, the device on row vectors: the two layouts are transposes.
void SetConventionTransform(D3DTRANSFORMSTATETYPE which, const Matrix4& matrix) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    if (!device) return;
    // A translation sits in the last column for column vectors and has to reach the device in the
    // last row.
    const Matrix4 native = Matrix4::Transpose(matrix);
    SetTransform(device, which, native.m);
}

}  // namespace

namespace Graphics {

void SetRenderFlag(RenderFlag flag, bool on) {
    IDirect3DDevice9* device = GetDevice();
    const auto index = static_cast<size_t>(flag);
    if (index >= std::size(FlagStates)) return;
    States().flags[index] = on;
    if (!device) return;
    const FlagState& entry = FlagStates[index];
    device->SetRenderState(entry.state, on ? entry.on : entry.off);
}

void SetCullMode(CullMode mode) {
    if (!InRange(mode)) return;
    States().cullMode = mode;
    // The record keeps the mode asked for, while the device gets the winding for that mode under
    // the present mirroring. If IsMirrored changes later, the cull mode must be set again.
    SetState(D3DRS_CULLMODE, CullValues[static_cast<size_t>(CulledWindingFor(mode, IsMirrored()))]);
}

void SetDepthFunc(CompareFunc func) {
    if (!InRange(func)) return;
    States().depthFunc = func;
    SetState(D3DRS_ZFUNC, ToNativeCompare(func));
}

void SetAlphaFunc(CompareFunc func) {
    if (!InRange(func)) return;
    States().alphaFunc = func;
    SetState(D3DRS_ALPHAFUNC, ToNativeCompare(func));
}

void SetAlphaRef(float reference) {
    States().alphaReference = AlphaReferenceByte(reference);
    SetState(D3DRS_ALPHAREF, static_cast<DWORD>(States().alphaReference));
}

void SetStencilFunc(CompareFunc func, uint32_t reference) {
    if (!InRange(func)) return;
    States().stencilFunc = func;
    States().stencilReference = reference;
    SetState(D3DRS_STENCILFUNC, ToNativeCompare(func));
    SetState(D3DRS_STENCILREF, reference);
}

void SetStencilOps(StencilOp fail, StencilOp depthFail, StencilOp pass) {
    // All three are checked before the first is stored, so one bad value leaves the whole set as
    // it was.
    if (!InRange(fail) || !InRange(depthFail) || !InRange(pass)) return;
    States().stencilFail = fail;
    States().stencilDepthFail = depthFail;
    States().stencilPass = pass;
    SetState(D3DRS_STENCILFAIL, ToNativeStencilOp(fail));
    SetState(D3DRS_STENCILZFAIL, ToNativeStencilOp(depthFail));
    SetState(D3DRS_STENCILPASS, ToNativeStencilOp(pass));
}

void SetBlendFunc(BlendFactor source, BlendFactor destination) {
    // There is no range check here: ToNativeBlend replaces an unknown factor, and the pair is not
    // written to States().
    SetState(D3DRS_SRCBLEND, ToNativeBlend(source));
    SetState(D3DRS_DESTBLEND, ToNativeBlend(destination));
}

void SetWorldMatrix(const Matrix4& matrix) {
    States().world = matrix;
    SetConventionTransform(D3DTS_WORLD, matrix);
}

void SetViewMatrix(const Matrix4& matrix) {
    States().view = matrix;
    SetConventionTransform(D3DTS_VIEW, matrix);
}

void SetProjectionMatrix(const float matrix[16]) {
    std::memcpy(States().projection, matrix, sizeof(States().projection));
    // Not transposed, unlike the world and view matrices: the caller supplies the device's layout,
    // and the record holds it in that form too.
    if (IDirect3DDevice9* device = GetDevice()) SetTransform(device, D3DTS_PROJECTION, matrix);
}

uint32_t ToNativeRenderFlag(RenderFlag flag) {
    return InRange(flag) ? static_cast<uint32_t>(FlagStates[static_cast<size_t>(flag)].state) : 0;
}

uint32_t ToNativeCompare(CompareFunc func) {
    // The setters above refuse out-of-range values before they get here, so this fallback serves
    // direct callers.
    return InRange(func) ? static_cast<uint32_t>(CompareFuncs[static_cast<size_t>(func)])
                         : static_cast<uint32_t>(D3DCMP_ALWAYS);
}

// Unknown native values come back as GreaterEqual, while ToNativeCompare turns unknown input into
// D3DCMP_ALWAYS; the two fallbacks are not inverses.
CompareFunc FromNativeCompare(uint32_t native) { return FromNative(CompareFuncs, native, CompareFunc::GreaterEqual); }

uint32_t ToNativeStencilOp(StencilOp op) {
    return InRange(op) ? static_cast<uint32_t>(StencilOps[static_cast<size_t>(op)])
                       : static_cast<uint32_t>(D3DSTENCILOP_KEEP);
}

StencilOp FromNativeStencilOp(uint32_t native) { return FromNative(StencilOps, native, StencilOp::Invert); }

uint32_t ToNativeBlend(BlendFactor factor) {
    const auto index = static_cast<uint32_t>(factor);
    // Clamps to the last of eleven entries: an index of 40 reads entry 10, D3DBLEND_SRCALPHASAT.
    return BlendFactors[index < std::size(BlendFactors) ? index : std::size(BlendFactors) - 1];
}

void SetViewport(const Viewport& viewport) {
    States().viewport = viewport;
    IDirect3DDevice9* device = GetDevice();
    if (!device) return;
    const D3DVIEWPORT9 native{static_cast<DWORD>(viewport.x),
                              static_cast<DWORD>(viewport.y),
                              static_cast<DWORD>(viewport.width),
                              static_cast<DWORD>(viewport.height),
                              0.0f,
                              1.0f};
    device->SetViewport(&native);
}

// Overwrites the recorded world, view, projection and viewport without saving them, so 3D drawing
// afterwards has to set its own again.
void Begin2D(int32_t x, int32_t y, int32_t width, int32_t height) {
    SetWorldMatrix(Matrix4::Identity());
    SetViewMatrix(Matrix4::Identity());
    float projection[16];
    BuildPixelProjection(x, y, width, height, projection);
    SetProjectionMatrix(projection);
    SetViewport({x, y, width, height});
}

void Begin2DFullScreen() {
    const Setup& setup = *GetSetup();
    Begin2D(0, 0, static_cast<int32_t>(setup.width), static_cast<int32_t>(setup.height));
}

void SetDefaultDeviceStates() {
    IDirect3DDevice9* device = GetDevice();
    if (!device || !IsReady() || IsDeviceLost()) return;
    device->SetRenderState(D3DRS_CLIPPING, TRUE);
    device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    // Stage 0 multiplies texture by vertex colour, for colour and alpha alike: a texel of 0.5
    // under a vertex value of 0.5 gives 0.25.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    // Stages 1 to 7 are switched off one by one, so settings left from multitexturing cannot
    // change the stage 0 result.
    for (DWORD stage = 1; stage < 8; ++stage) {
        device->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_DISABLE);
        device->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    }
    SetDefaultRenderStates();
}

}  // namespace Graphics
