#pragma once

#include "render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct MeshChunk;
struct MeshData;
struct MeshRecord;

// How a mesh read into memory goes onto the device.
struct MeshUpload {
    bool writeOnly = false;  // buffers that cannot be read back
    bool strict = false;     // a buffer that cannot be made fails the upload (else the chunk lacks it)
    // Textures load only from inside this folder (the model's own): the name must start with it and
    // the rest must be relative, without a drive and without a ".." part.
    std::string textureFolder;
};

// Textures that one handle draws in place of a chunk's own; copies share the textures.
struct TextureOverride {
    int32_t chunk;  // position of the chunk in the record's chunks
    Texture colourTexture;
    Texture bumpTexture;
};

// A handle over a shared, reference-counted MeshData record: what a bone draws. A new handle is
// never empty: it gets a fresh registered record. Copies share the record and copy the texture
// overrides, the only thing that differs per handle. The last release frees the record with its
// buffers and textures.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    // Releases the current record and takes a new empty registered one.
    void AllocateData();
    // One reference less; the handle is empty afterwards.
    void Release();
    MeshData* Data() const { return data; }
    std::size_t ChunkCount() const;

    // Binds each chunk's buffers and the textures in force, and draws its whole triangles. The
    // caller sets the world matrix first.
    void Draw(bool reportMissing) const;
    // The chunks as this handle draws them: shared buffers, the textures in force.
    void CollectChunks(std::vector<MeshChunk>& out) const;
    // Merges vertices equal byte for byte in every readable chunk.
    void Weld(bool unused);
    // The welded positions and triangles of all readable chunks; nothing changes when a chunk cannot
    // be read back or the chunks hold 65536 or more positions together.
    void BuildCollisionMesh();
    // For every chunk whose colour texture has this file name (the part after the last backslash,
    // exact case): an override with the given textures, replacing one for the same chunk.
    bool SwapTexture(const std::string& fileName, const Texture& colour, const Texture& bump);
    // Every chunk's bump texture from its colour texture's normal-map file (empty when none).
    void LoadNormalMaps();
    void UnloadNormalMaps();
    // A new heap mesh with its own buffers (readable when asked), or null when a chunk cannot be
    // read back. The caller owns it.
    Mesh* CloneGeometry(bool keepReadable) const;

    // The binary cache's mesh record: appended to out; false when a chunk cannot be read back or the
    // mesh exceeds the record.
    bool Write(std::vector<uint8_t>& out) const;
    // Bytes consumed, 0 on a damaged record or a buffer that cannot be made. Without keyFlag every
    // buffer is write-only.
    std::size_t Read(const uint8_t* bytes, std::size_t size, bool keyFlag);

    // The record's chunks read back into memory; false when a buffer is write-only or cannot be
    // locked.
    bool ToRecord(MeshRecord& out) const;
    // Fills the record (name, chunks, collision lists) from memory.
    bool FromRecord(const MeshRecord& in, const MeshUpload& upload);

    std::vector<TextureOverride> overrides;

private:
    MeshData* data = nullptr;
};

// The path of a texture's normal map: gun.png gives gun_norm.png; without a dot "_norm." is added.
std::string NormalMapName(const std::string& path);

namespace MeshRegistry {
std::size_t Count();  // live mesh records
}
