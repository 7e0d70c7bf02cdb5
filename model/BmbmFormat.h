#pragma once

#include "model/MeshRecord.h"
#include "render/PackedColor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The binary model cache: little-endian, no padding, strings as a length byte and their bytes.
// Header: magic (32-bit) and RandomID (float); then records, each a tag byte and its body: 1 a mesh,
// 2 a node, 0 the end. A node follows the records of its whole subtree; a bone's mesh record comes
// right before its node record. Packed colours are stored as 0xAARRGGBB whatever the order in memory,
// so a file written by one renderer reads correctly in the other.

constexpr uint32_t BmbmMagic = 1333;
constexpr std::size_t BmbmHeaderSize = 8;
constexpr uint8_t BmbmEndTag = 0, BmbmMeshTag = 1, BmbmNodeTag = 2;

// The byte order of packed colours in this program's vertex buffers.
ColorByteOrder RendererColourOrder();

// Appends the mesh record. False, with out unchanged, when the mesh has no chunks or exceeds a limit
// of the record: names and texture paths of 256 bytes or more, over 255 chunks, over 31 format
// elements, strides of 256 or more, 65536 or more vertices, indices or collision entries.
bool AppendMeshRecord(std::vector<uint8_t>& out, const MeshRecord& mesh,
                      ColorByteOrder memoryOrder = RendererColourOrder());
// Appends the node record; false, with out unchanged, when a name is too long or there are over 255
// children.
bool AppendNodeRecord(std::vector<uint8_t>& out, const NodeRecord& node);

// Bytes consumed, or 0 when the record is damaged: it runs past size, a chunk's vertex format holds
// an unknown type or usage or a stride other than its elements' sizes, or an index names no vertex
// (or no collision point).
std::size_t ReadMeshRecord(const uint8_t* data, std::size_t size, MeshRecord& mesh,
                           ColorByteOrder memoryOrder = RendererColourOrder());
std::size_t ReadNodeRecord(const uint8_t* data, std::size_t size, NodeRecord& node);

// The whole file from the tree of model.root: header, records, end tag. False when a record exceeds
// the limits (nothing is then to be written).
bool EncodeBmbm(const ModelDescription& model, float randomId, std::vector<uint8_t>& out,
                ColorByteOrder memoryOrder = RendererColourOrder());
// The records after the header, linked into one tree. False on an unknown tag, a damaged record,
// over MaxModelBones nodes, a child name with no parentless node read before it, two parentless
// nodes at the end, or bytes that end before the end tag. Without any node the result is true and model.root stays -1.
bool ParseBmbmRecords(const uint8_t* data, std::size_t size, ModelDescription& model,
                      ColorByteOrder memoryOrder = RendererColourOrder());
// The header (magic) and the records; the stored RandomID is not checked here.
bool DecodeBmbm(const uint8_t* data, std::size_t size, ModelDescription& model,
                ColorByteOrder memoryOrder = RendererColourOrder());
