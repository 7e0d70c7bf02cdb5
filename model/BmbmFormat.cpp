/*
 * Turns a model description into the byte layout of the binary cache and back. Encoding walks the
 * tree with children first, so decoding can link each node to children it has already read, in one
 * pass and without stored indices. Size limits are checked before a record's first byte is
 * written, because the casts to 8 and 16 bits would otherwise cut counts silently. Decoding checks
 * formats, strides and indices as it goes, and colours are swapped on both sides when memory does
 * not use the file's order.
 */
#include "model/BmbmFormat.h"

#include "core/ByteStream.h"

#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

namespace {

// These limits follow from the width of the fields: name lengths, chunk counts and strides take
// one byte, vertex and index counts two.
constexpr std::size_t MaxName = 255;
constexpr std::size_t MaxChunks = 255;
// The format's length is stored in bytes, eight per element, in a single byte: 31 elements give
// 248, while 32 would give 256 and be stored as 0.
constexpr std::size_t MaxFormatElements = 31;
constexpr uint32_t MaxStride = 255;
constexpr std::size_t MaxCount = 65535;

// The caller has checked the length against MaxName. A string of 256 bytes would get the length
// byte 0, and its characters would be read as the next fields.
void PutString(std::vector<uint8_t>& out, const std::string& s) {
    PutU8(out, static_cast<uint8_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// Running out of bytes gives an empty string here, just like a stored length of 0. Callers tell
// the two apart by asking the reader whether it has failed.
std::string ReadString(ByteReader& reader) {
    const uint8_t length = reader.U8();
    const uint8_t* p = reader.Take(length);
    return p && length > 0 ? std::string(reinterpret_cast<const char*>(p), length) : std::string();
}

// Covers each chunk field that PutChunk narrows to one or two bytes; a new narrowed field needs
// its limit here too.
bool ChunkFits(const ChunkRecord& chunk) {
    const ChunkGeometry& g = chunk.geometry;
    return chunk.colour.name.size() <= MaxName && chunk.bump.name.size() <= MaxName &&
           g.format.size() <= MaxFormatElements && g.stride <= MaxStride && g.VertexCount() <= MaxCount &&
           g.indices.size() <= MaxCount;
}

bool MeshFits(const MeshRecord& mesh) {
    if (mesh.name.size() > MaxName || mesh.chunks.size() > MaxChunks || mesh.collisionPoints.size() > MaxCount ||
        mesh.collisionIndices.size() > MaxCount) {
        return false;
    }
    for (const ChunkRecord& chunk : mesh.chunks) {
        if (!ChunkFits(chunk)) {
            return false;
        }
    }
    return true;
}

// The file holds colours in Argb order, so the same test serves writing and reading: the swap that
// leads to the file's order also leads back.
bool NeedsColourSwap(ColorByteOrder memoryOrder) { return memoryOrder != ColorByteOrder::Argb; }

void PutTexture(std::vector<uint8_t>& out, const ChunkTexture& texture) {
    PutU8(out, texture.mipmaps ? 0xFF : 0x00);
    PutString(out, texture.name);
}

// The field order is the one ReadChunk expects: both textures, the format, vertex count, stride,
// vertices, then indices. Sizes are not checked here, so MeshFits must have passed.
void PutChunk(std::vector<uint8_t>& out, const ChunkRecord& chunk, ColorByteOrder memoryOrder) {
    PutTexture(out, chunk.colour);
    PutTexture(out, chunk.bump);
    const ChunkGeometry& g = chunk.geometry;
    PutU8(out, static_cast<uint8_t>(8 * g.format.size()));
    for (const StoredVertexElement& element : g.format) {
        PutU32(out, static_cast<uint32_t>(element.type));
        PutU32(out, static_cast<uint32_t>(element.usage));
    }
    PutU16(out, static_cast<uint16_t>(g.VertexCount()));
    PutU8(out, static_cast<uint8_t>(g.stride));
    // The byte count is not stored. ReadChunk works it out again from count and stride, so 100
    // vertices of stride 32 are 3200 bytes on both sides.
    const std::size_t vertexBytes = static_cast<std::size_t>(g.VertexCount()) * g.stride;
    if (NeedsColourSwap(memoryOrder)) {
        // Swapped in a copy, since the caller's mesh is const and must keep the order the renderer
        // uses.
        ChunkGeometry stored = g;
        SwapColourByteOrder(stored);
        PutBytes(out, stored.vertices.data(), vertexBytes);
    } else {
        PutBytes(out, g.vertices.data(), vertexBytes);
    }
    PutU16(out, static_cast<uint16_t>(g.indices.size()));
    for (const uint16_t index : g.indices) {
        PutU16(out, index);
    }
}

ChunkTexture ReadTexture(ByteReader& in) {
    ChunkTexture texture;
    texture.mipmaps = in.U8() != 0;
    texture.name = ReadString(in);
    return texture;
}

// On false the chunk may be partly filled, so the caller must drop it.
bool ReadChunk(ByteReader& in, ChunkRecord& chunk, ColorByteOrder memoryOrder) {
    chunk.colour = ReadTexture(in);
    chunk.bump = ReadTexture(in);
    ChunkGeometry& g = chunk.geometry;
    const uint8_t formatSize = in.U8();
    // An element is two 32-bit values, so a length such as 12 would end in the middle of one.
    if (formatSize % 8 != 0) {
        return false;
    }
    g.format.resize(formatSize / 8);
    for (StoredVertexElement& element : g.format) {
        element.type = static_cast<int32_t>(in.U32());
        element.usage = static_cast<int32_t>(in.U32());
    }
    const uint16_t vertexCount = in.U16();
    g.stride = in.U8();
    // Checked before the vertices are taken: the stride from the file sets how many bytes are
    // consumed, and it has to agree with the layout the elements describe.
    if (!IsKnownFormat(g.format) || g.stride != StoredFormatStride(g.format)) {
        return false;
    }
    const std::size_t vertexBytes = static_cast<std::size_t>(vertexCount) * g.stride;
    const uint8_t* vertices = in.Take(vertexBytes);
    // The pointer may be used only after this test, because a block running past the end leaves
    // nothing to copy from.
    if (in.Failed()) {
        return false;
    }
    if (vertexBytes > 0) {
        g.vertices.assign(vertices, vertices + vertexBytes);
    }
    g.indices.resize(in.U16());
    for (uint16_t& index : g.indices) {
        index = in.U16();
    }
    // The indices are tested once the vertices are in place, since their range depends on the
    // vertex count. With 4 vertices, index 3 passes and index 4 refuses the chunk.
    if (in.Failed() || !g.IndicesInRange()) {
        return false;
    }
    if (NeedsColourSwap(memoryOrder)) {
        SwapColourByteOrder(g);
    }
    return true;
}

bool ReadMesh(ByteReader& in, MeshRecord& mesh, ColorByteOrder memoryOrder) {
    mesh.name = ReadString(in);
    const uint8_t chunkCount = in.U8();
    if (in.Failed()) {
        return false;
    }
    // A mesh without chunks ends right here, with no collision counts after it. AppendMeshRecord
    // refuses such a mesh, but the reader accepts the short form.
    if (chunkCount == 0) {
        return true;
    }
    mesh.chunks.resize(chunkCount);
    for (ChunkRecord& chunk : mesh.chunks) {
        if (!ReadChunk(in, chunk, memoryOrder)) {
            return false;
        }
    }
    mesh.collisionPoints.resize(in.U16());
    for (Vec3& p : mesh.collisionPoints) {
        p.x = in.Float();
        p.y = in.Float();
        p.z = in.Float();
    }
    mesh.collisionIndices.resize(in.U16());
    for (uint16_t& index : mesh.collisionIndices) {
        index = in.U16();
        // Compared with the points just read, which is why the points come first in the record.
        // With no points, even index 0 is refused.
        if (index >= mesh.collisionPoints.size()) {
            return false;
        }
    }
    return !in.Failed();
}

// Reports nothing itself: after a short read the node holds unusable values, and both callers ask
// the reader about failure before using it.
void ReadNode(ByteReader& in, NodeRecord& node) {
    node.id = in.U32();
    node.name = ReadString(in);
    node.meshName = ReadString(in);
    node.childNames.resize(in.U8());
    for (std::string& child : node.childNames) {
        child = ReadString(in);
    }
    node.position.x = in.Float();
    node.position.y = in.Float();
    node.position.z = in.Float();
    for (float& element : node.rotation.m) {
        element = in.Float();
    }
}

// Node records of the subtree below node, children first, each after its mesh record.
bool EncodeNode(const ModelDescription& model, int node, std::vector<uint8_t>& out, ColorByteOrder memoryOrder) {
    const ModelDescription::Node& entry = model.nodes[node];
    // Children go out in list order, so ParseBmbmRecords meets siblings of the same name in the
    // order their parent lists them.
    for (const int child : entry.children) {
        if (!EncodeNode(model, child, out, memoryOrder)) {
            return false;
        }
    }
    // A mesh with no chunks is left out, because AppendMeshRecord would refuse it and fail the
    // whole file. The node record still carries its mesh name.
    if (entry.mesh >= 0 && !model.meshes[entry.mesh].chunks.empty()) {
        PutU8(out, BmbmMeshTag);
        // The tag is already in the buffer when this fails; EncodeBmbm clears the buffer, so no
        // stray tag survives.
        if (!AppendMeshRecord(out, model.meshes[entry.mesh], memoryOrder)) {
            return false;
        }
    }
    PutU8(out, BmbmNodeTag);
    return AppendNodeRecord(out, entry.record);
}

}  // namespace

// Found by trial: a colour with its first component alone set is packed the renderer's way and the
// Argb way. Equal results mean Argb, anything else is taken as Abgr.
ColorByteOrder RendererColourOrder() {
    return PackColor(1.0f, 0.0f, 0.0f, 0.0f) == PackColorInOrder(ColorByteOrder::Argb, 1.0f, 0.0f, 0.0f, 0.0f)
               ? ColorByteOrder::Argb
               : ColorByteOrder::Abgr;
}

bool AppendMeshRecord(std::vector<uint8_t>& out, const MeshRecord& mesh, ColorByteOrder memoryOrder) {
    // Both tests come before the first byte is appended, which is what keeps out unchanged on
    // failure.
    if (mesh.chunks.empty() || !MeshFits(mesh)) {
        return false;
    }
    PutString(out, mesh.name);
    PutU8(out, static_cast<uint8_t>(mesh.chunks.size()));
    for (const ChunkRecord& chunk : mesh.chunks) {
        PutChunk(out, chunk, memoryOrder);
    }
    PutU16(out, static_cast<uint16_t>(mesh.collisionPoints.size()));
    for (const Vec3 p : mesh.collisionPoints) {
        PutFloat(out, p.x);
        PutFloat(out, p.y);
        PutFloat(out, p.z);
    }
    PutU16(out, static_cast<uint16_t>(mesh.collisionIndices.size()));
    for (const uint16_t index : mesh.collisionIndices) {
        PutU16(out, index);
    }
    return true;
}

bool AppendNodeRecord(std::vector<uint8_t>& out, const NodeRecord& node) {
    if (node.name.size() > MaxName || node.meshName.size() > MaxName || node.childNames.size() > MaxChunks) {
        return false;
    }
    // Child names are checked ahead of all output as well, so a name too long at the end of the
    // list cannot leave half a record behind.
    for (const std::string& child : node.childNames) {
        if (child.size() > MaxName) {
            return false;
        }
    }
    PutU32(out, node.id);
    PutString(out, node.name);
    PutString(out, node.meshName);
    PutU8(out, static_cast<uint8_t>(node.childNames.size()));
    for (const std::string& child : node.childNames) {
        PutString(out, child);
    }
    PutFloat(out, node.position.x);
    PutFloat(out, node.position.y);
    PutFloat(out, node.position.z);
    for (const float element : node.rotation.m) {
        PutFloat(out, element);
    }
    return true;
}

// 0 can safely mean damage, because a good record takes at least two bytes: the name's length and
// the chunk count.
std::size_t ReadMeshRecord(const uint8_t* data, std::size_t size, MeshRecord& mesh, ColorByteOrder memoryOrder) {
    ByteReader in(data, size);
    return ReadMesh(in, mesh, memoryOrder) ? in.Position() : 0;
}

std::size_t ReadNodeRecord(const uint8_t* data, std::size_t size, NodeRecord& node) {
    ByteReader in(data, size);
    ReadNode(in, node);
    return in.Failed() ? 0 : in.Position();
}

// A model without a root still makes a valid file of 9 bytes: magic, RandomID and the end tag.
bool EncodeBmbm(const ModelDescription& model, float randomId, std::vector<uint8_t>& out, ColorByteOrder memoryOrder) {
    out.clear();
    PutU32(out, BmbmMagic);
    PutFloat(out, randomId);
    if (model.root >= 0 && !EncodeNode(model, model.root, out, memoryOrder)) {
        out.clear();
        return false;
    }
    PutU8(out, BmbmEndTag);
    return true;
}

// Links nodes by name as they arrive. For the records A, B and P with children A and B, the nodes
// get indices 0, 1 and 2; P takes 0 and 1 out of the orphans and joins them itself, so one orphan
// is left and the root is 2.
bool ParseBmbmRecords(const uint8_t* data, std::size_t size, ModelDescription& model, ColorByteOrder memoryOrder) {
    ByteReader in(data, size);
    // The nodes still without a parent, by name, each name's in the order they were read.
    std::unordered_map<std::string, std::deque<int>> orphans;
    std::size_t orphanCount = 0;
    bool pending = false;
    MeshRecord pendingMesh;
    for (;;) {
        const uint8_t tag = in.U8();
        if (in.Failed()) {
            return false;
        }
        if (tag == BmbmEndTag) {
            break;
        }
        if (tag == BmbmMeshTag) {
            // Starts from an empty record, since a mesh without chunks returns early from ReadMesh
            // and would otherwise keep the chunks of the one before.
            pendingMesh = MeshRecord();
            pending = ReadMesh(in, pendingMesh, memoryOrder);
            if (!pending) {
                return false;
            }
            continue;
        }
        if (tag != BmbmNodeTag) {
            return false;
        }
        ModelDescription::Node node;
        ReadNode(in, node.record);
        if (in.Failed() || model.nodes.size() >= MaxModelBones) {
            return false;
        }
        // The mesh is given to a node that names it. If the names differ it stays pending, until a
        // later node matches or another mesh record replaces it.
        if (pending && pendingMesh.name == node.record.meshName) {
            node.mesh = static_cast<int>(model.meshes.size());
            model.meshes.push_back(std::move(pendingMesh));
            pending = false;
        }
        // Runs before the node joins the orphans, so a node cannot become its own child. Taking
        // from the front gives equal names out in reading order, and no node can get two parents.
        for (const std::string& childName : node.record.childNames) {
            const auto named = orphans.find(childName);
            if (named == orphans.end() || named->second.empty()) {
                return false;
            }
            node.children.push_back(named->second.front());
            named->second.pop_front();
            --orphanCount;
        }
        // The node's index is the list's size before the push below, so these steps must keep
        // their order; the name is also read before the node is moved away.
        orphans[node.record.name].push_back(static_cast<int>(model.nodes.size()));
        ++orphanCount;
        model.nodes.push_back(std::move(node));
    }
    if (orphanCount > 1) {
        return false;
    }
    model.root = -1;
    // Names whose nodes all found parents remain in the map with empty queues and are passed over.
    // At most one queue still holds a node here.
    for (const auto& named : orphans) {
        if (!named.second.empty()) {
            model.root = named.second.front();
        }
    }
    return true;
}

bool DecodeBmbm(const uint8_t* data, std::size_t size, ModelDescription& model, ColorByteOrder memoryOrder) {
    ByteReader in(data, size);
    // The size test also guards the subtraction below: with fewer than 8 bytes, the unsigned
    // difference would wrap to a huge length.
    if (in.U32() != BmbmMagic || in.Failed() || size < BmbmHeaderSize) {
        return false;
    }
    return ParseBmbmRecords(data + BmbmHeaderSize, size - BmbmHeaderSize, model, memoryOrder);
}
