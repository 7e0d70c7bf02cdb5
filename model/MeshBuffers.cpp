/*
 * Moves mesh data between device buffers and plain memory, where it can be stored, welded or
 * turned into collision lists. ToRecord and FromRecord are the two directions, and Write and Read
 * add the cache's byte form on top. Weld, BuildCollisionMesh and CloneGeometry also start by
 * reading chunks back, so they depend on buffers that are not write-only.
 */
#include "model/BmbmFormat.h"
#include "model/ChunkBuffers.h"
#include "model/MbmParser.h"
#include "model/Mesh.h"
#include "model/MeshChunk.h"
#include "model/MeshRecord.h"
#include "model/MeshRecordTools.h"
#include "model/Weld.h"

#include <memory>

namespace {

ChunkTexture TextureOf(const Texture& texture) {
    ChunkTexture stored;
    stored.name = texture.GetName();
    // The record is asked for mipmaps only when the texture is not empty; an empty one is stored
    // with false.
    stored.mipmaps = !texture.IsEmpty() && texture.GetRecord()->mipmaps;
    return stored;
}

// Texture names from model files stay inside the model's folder.
void LoadTexture(Texture& texture, const ChunkTexture& stored, const std::string& folder) {
    // With folder "models\" the name "models\gun.png" leaves "gun.png" to check. The prefix test
    // must come first: for a name shorter than the folder, substr would throw. A refused name
    // leaves the texture as it was.
    if (stored.name.compare(0, folder.size(), folder) == 0 &&
        IsContainedTexturePath(stored.name.substr(folder.size()))) {
        texture.Load(stored.name, TextureKind::AsStored, stored.mipmaps, true);
    }
}

}  // namespace

// An empty handle succeeds with an empty record. On failure out keeps the chunks read so far. The
// handle's overrides are not recorded.
bool Mesh::ToRecord(MeshRecord& out) const {
    out = MeshRecord();
    if (!data) {
        return true;
    }
    out.name = data->name;
    for (const MeshChunk& chunk : data->chunks) {
        ChunkRecord stored;
        stored.colour = TextureOf(chunk.colourTexture);
        stored.bump = TextureOf(chunk.bumpTexture);
        if (!ReadChunkGeometry(chunk, stored.geometry)) {
            return false;
        }
        out.chunks.push_back(std::move(stored));
    }
    out.collisionPoints = data->collisionPoints;
    out.collisionIndices = data->collisionIndices;
    return true;
}

bool Mesh::FromRecord(const MeshRecord& in, const MeshUpload& upload) {
    if (!data) {
        AllocateData();
    }
    data->name = in.name;
    // Emptied before resizing so that no old buffer or texture survives in a chunk whose new one
    // fails to load.
    data->chunks.clear();
    data->chunks.resize(in.chunks.size());
    for (std::size_t i = 0; i < in.chunks.size(); ++i) {
        MeshChunk& chunk = data->chunks[i];
        LoadTexture(chunk.colourTexture, in.chunks[i].colour, upload.textureFolder);
        LoadTexture(chunk.bumpTexture, in.chunks[i].bump, upload.textureFolder);
        // The upload is tried in either mode; strict merely decides whether its failure ends the
        // read. An early end leaves the earlier chunks replaced and the collision lists as they
        // were.
        if (!UploadChunkGeometry(chunk, in.chunks[i].geometry, upload.writeOnly) && upload.strict) {
            return false;
        }
    }
    data->collisionPoints = in.collisionPoints;
    data->collisionIndices = in.collisionIndices;
    return true;
}

bool Mesh::Write(std::vector<uint8_t>& out) const {
    MeshRecord record;
    // Nothing is appended when the read-back fails, because the second call is then not made.
    return ToRecord(record) && AppendMeshRecord(out, record);
}

std::size_t Mesh::Read(const uint8_t* bytes, std::size_t size, bool keyFlag) {
    MeshRecord record;
    const std::size_t consumed = ReadMeshRecord(bytes, size, record);
    MeshUpload upload;
    upload.writeOnly = !keyFlag;
    upload.strict = true;
    // A damaged record gives 0 before FromRecord runs, so the mesh stays unchanged; a failed
    // upload also gives 0 but has already altered it.
    return consumed > 0 && FromRecord(record, upload) ? consumed : 0;
}

void Mesh::Weld(bool /*unused*/) {
    for (std::size_t i = 0; data && i < data->chunks.size(); ++i) {
        MeshChunk& chunk = data->chunks[i];
        ChunkGeometry geometry;
        if (!ReadChunkGeometry(chunk, geometry)) {
            // A chunk that cannot be read back is left as it is and the others are still welded.
            continue;
        }
        WeldGeometry(geometry);
        // Uploaded as readable, so that BuildCollisionMesh and Write can read the welded chunk
        // back.
        UploadChunkGeometry(chunk, geometry, false);
    }
}

void Mesh::BuildCollisionMesh() {
    if (!data) {
        return;
    }
    MeshRecord record;
    for (const MeshChunk& chunk : data->chunks) {
        ChunkRecord stored;
        if (!ReadChunkGeometry(chunk, stored.geometry)) {
            // The chunks are gathered first, so giving up here leaves the old collision lists in
            // place.
            return;
        }
        record.chunks.push_back(std::move(stored));
    }
    BuildCollisionLists(record);
    data->collisionPoints = std::move(record.collisionPoints);
    data->collisionIndices = std::move(record.collisionIndices);
}

Mesh* Mesh::CloneGeometry(bool keepReadable) const {
    // Held by a unique_ptr, so the early return below frees the half-built clone.
    auto clone = std::make_unique<Mesh>();
    for (std::size_t i = 0; data && i < data->chunks.size(); ++i) {
        const MeshChunk& source = data->chunks[i];
        ChunkGeometry geometry;
        if (!ReadChunkGeometry(source, geometry)) {
            return nullptr;
        }
        clone->data->chunks.emplace_back();
        MeshChunk& chunk = clone->data->chunks.back();
        // Textures are shared with the source while the buffers are new. The name, the collision
        // lists and the handle's overrides are not carried over.
        chunk.colourTexture = source.colourTexture;
        chunk.bumpTexture = source.bumpTexture;
        UploadChunkGeometry(chunk, geometry, !keepReadable);
    }
    return clone.release();
}
