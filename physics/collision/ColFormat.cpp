/*
 * Writes collision data as text and reads it back. The writers put out key lines and values in a
 * fixed order, and the readers rely on that order alone. In a .col text the root's box block is
 * followed by its child count, then by each child's block with its own subtree, and last by the
 * hull. The readers share one CacheWords and move its position forward, so they have to be called
 * in file order, and a failed read leaves the position and the outputs part-way. BoxTreeFitsHull
 * needs both the tree and the hull to be read already.
 */
#include "physics/collision/ColFormat.h"

#include "core/CacheNumber.h"
#include "physics/collision/BoxTreeNode.h"

#include <charconv>
#include <locale>

namespace {

// BuildBoxTree splits along three axes in turn, each at most doubling the children: 2, 4, then 8.
constexpr int32_t kMaxChildren = 8;
// Splits halve at least one axis each time; a deeper tree is a damaged file.
constexpr int kMaxDepth = 64;

void WriteVec3(std::ostream& out, Vec3 v) {
    out << CacheNumber(v.x) << ' ' << CacheNumber(v.y) << ' ' << CacheNumber(v.z) << '\n';
}

void WriteIntLine(std::ostream& out, const std::vector<int32_t>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << (i ? " " : "") << CacheNumber(values[i]);
    }
    // An empty list still gives its line feed; the reader passes over it as just another blank.
    out << '\n';
}

// Every value followed by one blank except the very last.
void WriteVec3Line(std::ostream& out, const std::vector<Vec3>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << CacheNumber(values[i].x) << ' ' << CacheNumber(values[i].y) << ' ' << CacheNumber(values[i].z)
            << (i + 1 < values.size() ? " " : "");
    }
    out << '\n';
}

bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f'; }

bool IndicesInside(const IndexedTriangles& hull) {
    for (int32_t index : hull.indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= hull.vertices.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// List sizes go straight to the stream, so a locale that groups digits could turn 1234 into 1,234,
// which ReadInt refuses.
void PrepareCacheStream(std::ostream& out) { out.imbue(std::locale::classic()); }

void WriteBoxTree(std::ostream& out, const BoxTreeNode* node) {
    out << "\n//Bounding_Box_Center\n";
    WriteVec3(out, node->centre);
    out << "//Bounding_Box_x_axis\n";
    WriteVec3(out, node->axes[0]);
    out << "//Bounding_Box_y_axis\n";
    WriteVec3(out, node->axes[1]);
    out << "//Bounding_Box_z_axis\n";
    WriteVec3(out, node->axes[2]);
    out << "//Bounding_Box_halflengths\n";
    WriteVec3(out, node->halfLengths);
    // The blank after the colon makes the count a word of its own. SkipKey drops exactly one word,
    // so a key must not contain blanks.
    out << "//Bounding_Box_triangles: " << node->triangles.size() << '\n';
    WriteIntLine(out, node->triangles);
    out << "//Bounding_Box_indicies: " << node->vertices.size() << '\n';
    WriteIntLine(out, node->vertices);
    // A leaf writes 0 here, which is what ends the recursion in ReadBoxChildren.
    out << "//Number_of_Bounding_Box_Children\n" << node->children.size() << '\n';
    for (const BoxTreeNode* child : node->children) {
        WriteBoxTree(out, child);
    }
}

void WriteSphFile(std::ostream& out, float modelId, float radius, Vec3 centre) {
    out << "//Model_ID\n"
        << CacheNumber(modelId) << "\n\n//Bounding_Sphere_Radius\n"
        << CacheNumber(radius) << "\n//Bounding_Sphere_Center\n";
    WriteVec3(out, centre);
}

void WriteColFile(std::ostream& out, float modelId, float radius, Vec3 centre, const BoxTreeNode* root,
                  const IndexedTriangles& hull) {
    // A .col text begins with the complete .sph text, so the model id and sphere are read the same
    // way from both.
    WriteSphFile(out, modelId, radius, centre);
    WriteBoxTree(out, root);
    out << "\n//Convex_Hull_Indicies: " << hull.indices.size() << '\n';
    WriteIntLine(out, hull.indices);
    out << "//Convex_Hull_Verticies: " << hull.vertices.size() << '\n';
    WriteVec3Line(out, hull.vertices);
    out << "//Convex_Hull_Normals: " << hull.normals.size() << '\n';
    WriteVec3Line(out, hull.normals);
}

// Stops on the blank after the word or at the end of the text. Once only blanks are left the word
// is empty and the result false, which is how a truncated file shows up in all the readers.
bool CacheWords::NextWord(std::string& word) {
    while (position < text.size() && IsBlank(text[position])) {
        ++position;
    }
    const std::size_t start = position;
    while (position < text.size() && !IsBlank(text[position])) {
        ++position;
    }
    word.assign(text, start, position - start);
    return !word.empty();
}

// Each word takes at least two characters with its separator, the last possibly one.
std::size_t CacheWords::WordsLeftAtMost() const { return (text.size() - position + 1) / 2; }

bool CacheWords::SkipKey() {
    std::string word;
    return NextWord(word);
}

bool CacheWords::ReadFloat(float& value) {
    std::string word;
    if (!NextWord(word)) {
        return false;
    }
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be used up, so 12x is refused rather than read as 12. The words inf
    // and nan do pass, so whether a value is finite has to be tested separately.
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

bool CacheWords::ReadInt(int32_t& value) {
    std::string word;
    if (!NextWord(word)) {
        return false;
    }
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

bool CacheWords::ReadVec3(Vec3& value) { return ReadFloat(value.x) && ReadFloat(value.y) && ReadFloat(value.z); }

// Runs before the lists are resized, so a damaged count cannot ask for a huge allocation. With 20
// characters left there are at most (20 + 1) / 2 = 10 words, so a count of 5 vectors, needing 15,
// is refused. The bound is generous: a count that passes can still run out of words later.
bool CacheWords::ReadCount(int32_t& count, int32_t wordsPerItem) {
    return ReadInt(count) && count >= 0 &&
           static_cast<std::size_t>(count) * static_cast<std::size_t>(wordsPerItem) <= WordsLeftAtMost();
}

bool CacheWords::ReadIntList(std::vector<int32_t>& values) {
    int32_t count = 0;
    if (!ReadCount(count, 1)) {
        return false;
    }
    values.resize(static_cast<std::size_t>(count));
    for (int32_t& value : values) {
        if (!ReadInt(value)) {
            return false;
        }
    }
    return true;
}

bool CacheWords::ReadVec3List(std::vector<Vec3>& values) {
    int32_t count = 0;
    if (!ReadCount(count, 3)) {
        return false;
    }
    values.resize(static_cast<std::size_t>(count));
    for (Vec3& value : values) {
        if (!ReadVec3(value)) {
            return false;
        }
    }
    return true;
}

bool ReadBoxNode(CacheWords& in, BoxTreeNode* node) {
    return in.SkipKey() && in.ReadVec3(node->centre) && in.SkipKey() && in.ReadVec3(node->axes[0]) && in.SkipKey() &&
           in.ReadVec3(node->axes[1]) && in.SkipKey() && in.ReadVec3(node->axes[2]) && in.SkipKey() &&
           in.ReadVec3(node->halfLengths) && in.SkipKey() && in.ReadIntList(node->triangles) && in.SkipKey() &&
           in.ReadIntList(node->vertices);
}

bool ReadBoxChildren(CacheWords& in, BoxTreeNode* node, int depth) {
    int32_t count = 0;
    // The first call has depth 0, so children may be read down to depth 64 and a call at 65 fails.
    if (depth > kMaxDepth || !in.SkipKey() || !in.ReadInt(count) || count < 0 || count > kMaxChildren) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        // The block is read into a local node first, so a damaged one takes nothing from the pool.
        BoxTreeNode block;
        if (!ReadBoxNode(in, &block)) {
            return false;
        }
        BoxTreeNode* child = node->AddChild(block.Box(), block.triangles, block.vertices);
        // The child's whole subtree comes before its next sibling, as WriteBoxTree lays it out. On
        // failure the children added so far stay attached to the node, for the caller to free with
        // the tree.
        if (!ReadBoxChildren(in, child, depth + 1)) {
            return false;
        }
    }
    return true;
}

// The lists are compared only once all three are read: 12 indices make 4 triangles and need 4
// normals. An empty hull passes.
bool ReadHull(CacheWords& in, IndexedTriangles& hull) {
    return in.SkipKey() && in.ReadIntList(hull.indices) && in.SkipKey() && in.ReadVec3List(hull.vertices) &&
           in.SkipKey() && in.ReadVec3List(hull.normals) && hull.indices.size() % 3 == 0 &&
           hull.normals.size() == hull.indices.size() / 3 && IndicesInside(hull);
}

bool BoxTreeFitsHull(const BoxTreeNode* node, const IndexedTriangles& hull) {
    for (int32_t offset : node->triangles) {
        // An offset names the first of three indices, so the third must exist too: with 12 indices
        // 9 passes (11 < 12) and 12 fails. Adding 2 on the left avoids the wrap-around that size()
        // - 2 would give for an empty hull.
        if (offset < 0 || offset % 3 != 0 || static_cast<std::size_t>(offset) + 2 >= hull.indices.size()) {
            return false;
        }
    }
    for (int32_t vertex : node->vertices) {
        if (vertex < 0 || static_cast<std::size_t>(vertex) >= hull.vertices.size()) {
            return false;
        }
    }
    for (const BoxTreeNode* child : node->children) {
        if (!BoxTreeFitsHull(child, hull)) {
            return false;
        }
    }
    return true;
}
