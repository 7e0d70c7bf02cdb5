#pragma once

#include "core/IndexedTriangles.h"
#include "core/Vec3.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct BoxTreeNode;

// The text of the collision caches: numbers with the stream defaults (six significant digits) in
// the C locale, one blank between values, a line feed after every line.

// The stream the writers use: C locale, default float format.
void PrepareCacheStream(std::ostream& out);
// A box block of the node and then, in child order, its children's blocks.
void WriteBoxTree(std::ostream& out, const BoxTreeNode* node);
// The whole .col text.
void WriteColFile(std::ostream& out, float modelId, float radius, Vec3 centre, const BoxTreeNode* root,
                  const IndexedTriangles& hull);
// The whole .sph text.
void WriteSphFile(std::ostream& out, float modelId, float radius, Vec3 centre);

// Reads a cache text word by word; the key words are skipped unchecked. Every count is bounded by
// the words left, so a damaged or truncated file is refused instead of read past its end.
class CacheWords {
public:
    explicit CacheWords(std::string text) : text(std::move(text)) {}

    bool SkipKey();
    bool ReadFloat(float& value);
    bool ReadInt(int32_t& value);
    bool ReadVec3(Vec3& value);
    // A count word no larger than the words left, then that many values.
    bool ReadIntList(std::vector<int32_t>& values);
    // A count of vectors, then three numbers for each.
    bool ReadVec3List(std::vector<Vec3>& values);
    bool ReadCount(int32_t& count, int32_t wordsPerItem);

private:
    bool NextWord(std::string& word);
    std::size_t WordsLeftAtMost() const;

    std::string text;
    std::size_t position = 0;
};

// A box block into the node (centre, axes, half-lengths, both lists).
bool ReadBoxNode(CacheWords& in, BoxTreeNode* node);
// The child count (at most 8) and the children's blocks, recursively; depth is bounded.
bool ReadBoxChildren(CacheWords& in, BoxTreeNode* node, int depth = 0);

// The hull indices, vertices and normals of a .col file, then whether they and the box tree agree:
// whole triangles, indices inside the vertices, one normal per triangle, list entries inside.
bool ReadHull(CacheWords& in, IndexedTriangles& hull);
bool BoxTreeFitsHull(const BoxTreeNode* node, const IndexedTriangles& hull);
