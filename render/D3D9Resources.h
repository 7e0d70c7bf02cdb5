#pragma once

// What the Direct3D 9 resource files share (and their tests).
#include "render/D3D9Private.h"
#include "render/DeviceCallbacks.h"
#include "render/Texture.h"
#include "render/TextureFormats.h"
#include "render/VertexFormat.h"

// The texture's device objects (at most one of the three is set) and its sampling.
struct TextureDeviceBlock {
    IDirect3DTexture9* texture2D = nullptr;
    IDirect3DVolumeTexture9* volume = nullptr;
    IDirect3DCubeTexture9* cube = nullptr;
    D3DFORMAT format = D3DFMT_UNKNOWN;  // the format of the device texture's top level
    bool wrapU = true, wrapV = true, wrapW = true;
    TextureFilter filter = TextureFilter::Linear;
};

namespace Graphics {

// A declaration of the format on stream 0, with the stride of its elements; the n-th TexCoord
// element gets usage index n (Direct3D refuses two elements of the same usage and index). False,
// with nothing made, for a type or usage outside the tables.
bool CreateVertexDeclaration(const VertexFormat& format, IDirect3DVertexDeclaration9*& declaration, int32_t& stride);
// Sets the cached declaration of the format, making and caching it on first use; nothing is set
// when it cannot be made.
void SetVertexFormat(const VertexFormat& format);
// The cached declaration of the format (made on first use) with a reference of the caller's own,
// and its stride; false, with nothing handed out, when it cannot be made.
bool ShareVertexDeclaration(const VertexFormat& format, IDirect3DVertexDeclaration9*& declaration, int32_t& stride);
// Releases every cached declaration (a shutdown callback); declarations shared out stay with their
// holders.
void ClearDeclarationCache();

}  // namespace Graphics

namespace D3D9 {

inline D3DFORMAT ToNative(TexelFormat format) { return static_cast<D3DFORMAT>(format); }
inline TexelFormat FromNative(D3DFORMAT format) { return static_cast<TexelFormat>(format); }

// Releases a COM object the pointer holds, if any, and clears the pointer.
template <typename Object>
void ReleaseObject(Object*& object) {
    if (object) object->Release();
    object = nullptr;
}

// Resources in the default pool do not survive a reset. Each kind registers (at every creation; a
// kind is kept once) a function that releases its default-pool objects and one that makes them
// again; the device's reset walks them. The release returns false when an object stays, held by an
// open lock, and may be repeated.
using PoolRelease = bool (*)();
void RegisterDefaultPoolKind(PoolRelease releaseAll, DeviceCallback recreateAll);
// Releases every kind's objects; false when some stay, so that a reset would fail.
bool ReleaseDefaultPool();
void RecreateDefaultPool();

}  // namespace D3D9
