/*
 * Turns vertex formats into Direct3D 9 vertex declarations and caches them for reuse.
 * SetVertexFormat and ShareVertexDeclaration both go through FindOrMake, which searches the cache
 * and calls CreateVertexDeclaration on a miss. The cache is shared state under RenderLock and
 * holds declarations of one device at a time. It is emptied at shutdown, or when a different
 * device is seen.
 */
#include <iterator>
#include <vector>

#include "core/ScopedLock.h"
#include "render/D3D9Resources.h"

namespace {

// Indexed by VertexElementType and VertexUsage.
constexpr D3DDECLTYPE DeclarationTypes[] = {D3DDECLTYPE_FLOAT1, D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3,
                                            D3DDECLTYPE_FLOAT4, D3DDECLTYPE_D3DCOLOR};
// Stops the build when an element type is added without a table entry, since the enum value is the
// index.
static_assert(std::size(DeclarationTypes) == static_cast<size_t>(VertexElementType::Count));
constexpr D3DDECLUSAGE DeclarationUsages[] = {D3DDECLUSAGE_POSITION, D3DDECLUSAGE_NORMAL, D3DDECLUSAGE_COLOR,
                                              D3DDECLUSAGE_TEXCOORD};
static_assert(std::size(DeclarationUsages) == static_cast<size_t>(VertexUsage::Count));

// Each entry owns one reference to its declaration, which ClearDeclarationCache releases. The
// device pointer is only compared and holds no reference.
struct CachedDeclaration {
    IDirect3DDevice9* device;  // the device that made it
    VertexFormat format;
    IDirect3DVertexDeclaration9* declaration;
    int32_t stride;
};

// Searched in order; under the RenderLock. Never destroyed: the release at exit clears it after
// the static objects of this file would have gone.
std::vector<CachedDeclaration>& Cache() {
    static std::vector<CachedDeclaration>* const cache = new std::vector<CachedDeclaration>;
    return *cache;
}
bool clearAtShutdownRegistered = false;

// The cached entry of the format on the current device, made on first use; null when it cannot be.
const CachedDeclaration* FindOrMake(IDirect3DDevice9* device, const VertexFormat& format) {
    std::vector<CachedDeclaration>& cache = Cache();
    // Declarations of an earlier device (whose shutdown did not reach the cache) are of no use.
    if (!cache.empty() && cache.front().device != device) Graphics::ClearDeclarationCache();
    for (const CachedDeclaration& entry : cache)
        if (entry.format.Equals(format) && entry.declaration) return &entry;
    CachedDeclaration entry{device, format, nullptr, 0};
    // A failure is not cached, so the same format is tried again on the next call.
    if (!Graphics::CreateVertexDeclaration(format, entry.declaration, entry.stride)) return nullptr;
    if (!clearAtShutdownRegistered) {
        Graphics::OnShutdown(Graphics::ClearDeclarationCache);
        clearAtShutdownRegistered = true;
    }
    cache.push_back(entry);
    // The pointer is good only until the cache next grows or is cleared, so callers must finish
    // with it under the lock.
    return &cache.back();
}

}  // namespace

namespace Graphics {

// Packs the elements in order into stream 0 with no gaps. Element sizes of 12, 4 and 8 bytes give
// offsets 0, 12 and 16 and a stride of 24. The outputs are written only on success.
bool CreateVertexDeclaration(const VertexFormat& format, IDirect3DVertexDeclaration9*& declaration, int32_t& stride) {
    IDirect3DDevice9* device = GetDevice();
    if (!device) return false;
    std::vector<D3DVERTEXELEMENT9> elements;
    WORD offset = 0;
    BYTE texCoordIndex = 0;
    for (const VertexElement& element : format.Elements()) {
        const auto type = static_cast<size_t>(element.type);
        const auto usage = static_cast<size_t>(element.usage);
        if (type >= std::size(DeclarationTypes) || usage >= std::size(DeclarationUsages)) return false;
        // Texture coordinates are numbered in order of appearance, so a second set gets usage
        // index 1; other usages get 0.
        const BYTE usageIndex = element.usage == VertexUsage::TexCoord ? texCoordIndex++ : 0;
        elements.push_back({0, offset, static_cast<BYTE>(DeclarationTypes[type]), D3DDECLMETHOD_DEFAULT,
                            static_cast<BYTE>(DeclarationUsages[usage]), usageIndex});
        offset = static_cast<WORD>(offset + VertexFormat::ElementSize(element.type));
    }
    elements.push_back(D3DDECL_END());
    IDirect3DVertexDeclaration9* made = nullptr;
    if (FAILED(device->CreateVertexDeclaration(elements.data(), &made))) return false;
    declaration = made;
    stride = offset;
    return true;
}

void SetVertexFormat(const VertexFormat& format) {
    IDirect3DDevice9* device = GetDevice();
    if (!device) return;
    ScopedLock lock(RenderLock);
    // When no declaration can be made, the device keeps the one set before.
    if (const CachedDeclaration* entry = FindOrMake(device, format)) device->SetVertexDeclaration(entry->declaration);
}

bool ShareVertexDeclaration(const VertexFormat& format, IDirect3DVertexDeclaration9*& declaration, int32_t& stride) {
    IDirect3DDevice9* device = GetDevice();
    if (!device) return false;
    ScopedLock lock(RenderLock);
    const CachedDeclaration* entry = FindOrMake(device, format);
    if (!entry) return false;
    // The caller gets its own reference and must release it; the declaration then outlives a
    // clearing of the cache.
    entry->declaration->AddRef();
    declaration = entry->declaration;
    stride = entry->stride;
    return true;
}

void ClearDeclarationCache() {
    ScopedLock lock(RenderLock);
    for (const CachedDeclaration& entry : Cache())
        if (entry.declaration) entry.declaration->Release();
    Cache().clear();
}

}  // namespace Graphics
