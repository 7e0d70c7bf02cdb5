/*
 * Manages the shared mesh records behind Mesh handles and draws them. Copies add a reference,
 * Release drops one and frees the record with the last, and the live count follows NewRecord and
 * that final release. Texture overrides belong to the handle, whereas normal maps are changed in
 * the shared record and so show in its other handles too. Draw and CollectChunks resolve the
 * textures by the same rule, through OverrideFor.
 */
#include "model/Mesh.h"

#include "core/FileUtil.h"
#include "model/MeshChunk.h"
#include "render/BufferBinding.h"

#include <algorithm>
#include <atomic>

namespace {

// The live records: every new bone makes one (loading threads too), so the count is all that is kept.
std::atomic<std::size_t> g_liveRecords{0};

// The record starts with refCount 1, which is the reference of the handle that receives it.
MeshData* NewRecord() {
    ++g_liveRecords;
    return new MeshData;
}

// Null means that the chunk's own textures apply. The pointer is good until the list changes.
const TextureOverride* OverrideFor(const std::vector<TextureOverride>& overrides, std::size_t chunk) {
    for (const TextureOverride& o : overrides) {
        if (o.chunk == static_cast<int32_t>(chunk)) {
            return &o;
        }
    }
    return nullptr;
}

}  // namespace

Mesh::Mesh() : data(NewRecord()) {}

Mesh::Mesh(const Mesh& other) : overrides(other.overrides), data(other.data) {
    if (data) {
        ++data->refCount;
    }
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        if (other.data) {
            // Taken before the old record is let go: when both handles share one record its count
            // goes 2, 3, 2 and nothing is freed.
            ++other.data->refCount;
        }
        Release();
        data = other.data;
        overrides = other.overrides;
    }
    return *this;
}

Mesh::~Mesh() { Release(); }

// The overrides stay, and they match by position in the new record's chunks as well.
void Mesh::AllocateData() {
    Release();
    data = NewRecord();
}

void Mesh::Release() {
    if (!data) {
        return;
    }
    MeshData* const old = data;
    // Cleared first, so a second Release, as from the destructor, does nothing.
    data = nullptr;
    if (--old->refCount > 0) {
        return;
    }
    --g_liveRecords;
    delete old;
}

std::size_t Mesh::ChunkCount() const { return data ? data->chunks.size() : 0; }

void Mesh::Draw(bool /*reportMissing*/) const {
    if (!data) {
        return;
    }
    for (std::size_t i = 0; i < data->chunks.size(); ++i) {
        const MeshChunk& chunk = data->chunks[i];
        chunk.vertexBuffer.Bind();
        chunk.indexBuffer.Bind();
        const TextureOverride* o = OverrideFor(overrides, i);
        // An override replaces both textures, even with empty ones: an empty bump does not fall
        // back to the chunk's own.
        const Texture& colour = o ? o->colourTexture : chunk.colourTexture;
        const Texture& bump = o ? o->bumpTexture : chunk.bumpTexture;
        // A missing colour texture leaves stage 0 as it is.
        if (!colour.IsEmpty()) {
            colour.Bind(0);
        }
        if (!bump.IsEmpty()) {
            bump.Bind(1);
        }
        // Division drops an incomplete triangle: 10 indices draw 3.
        Graphics::DrawIndexedTriangles(chunk.indexBuffer.Count() / 3);
    }
}

void Mesh::CollectChunks(std::vector<MeshChunk>& out) const {
    out.clear();
    if (!data) {
        return;
    }
    for (std::size_t i = 0; i < data->chunks.size(); ++i) {
        // A copy, so putting in the override textures leaves the shared record alone.
        MeshChunk chunk = data->chunks[i];
        if (const TextureOverride* o = OverrideFor(overrides, i)) {
            chunk.colourTexture = o->colourTexture;
            chunk.bumpTexture = o->bumpTexture;
        }
        out.push_back(chunk);
    }
}

bool Mesh::SwapTexture(const std::string& fileName, const Texture& colour, const Texture& bump) {
    bool matched = false;
    for (std::size_t i = 0; data && i < data->chunks.size(); ++i) {
        // Matched against the chunk's own texture, not an override, so a second swap still uses
        // the original file name.
        if (GetFileName(data->chunks[i].colourTexture.GetName()) != fileName) {
            continue;
        }
        matched = true;
        const int32_t chunk = static_cast<int32_t>(i);
        // Keeps at most one override per chunk; OverrideFor returns the first match and would
        // otherwise find the old one.
        overrides.erase(std::remove_if(overrides.begin(), overrides.end(),
                                       [chunk](const TextureOverride& o) { return o.chunk == chunk; }),
                        overrides.end());
        overrides.push_back({chunk, colour, bump});
    }
    return matched;
}

void Mesh::LoadNormalMaps() {
    for (std::size_t i = 0; data && i < data->chunks.size(); ++i) {
        MeshChunk& chunk = data->chunks[i];
        Texture bump;
        if (!chunk.colourTexture.IsEmpty()) {
            bump.Load(NormalMapName(chunk.colourTexture.GetName()), TextureKind::AsStored, true, true);
        }
        // Assigned even when nothing was loaded, so an earlier bump texture does not linger.
        // Handles with an override for this chunk keep drawing theirs.
        chunk.bumpTexture = bump;
    }
}

void Mesh::UnloadNormalMaps() {
    for (std::size_t i = 0; data && i < data->chunks.size(); ++i) {
        data->chunks[i].bumpTexture.Unload();
    }
}

std::string NormalMapName(const std::string& path) { return StripExtension(path) + "_norm." + GetExtension(path); }

namespace MeshRegistry {

std::size_t Count() { return g_liveRecords; }

}  // namespace MeshRegistry
