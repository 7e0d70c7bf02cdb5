/*
 * Turns the words of a text model into a ModelDescription in memory and then checks and links what
 * was read. ReadLeadingRandomId comes first, ParseMbmEntries reads the meshes and bones, and
 * LinkMbmModel needs the finished lists, since bones refer to children and meshes by name in any
 * order. Each block reader is entered just after its item word and consumes its braces, so the
 * next reader starts on a fresh word. Damage travels through the tokenizer's errorFlag, which ends
 * the open blocks one after another.
 */
#include "model/MbmParser.h"

#include "model/NormalTools.h"
#include "render/PackedColor.h"

#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>

namespace {

constexpr int MaxIndexValue = 65535;  // also the most indices a chunk holds

// The two vertex layouts of the text format.
struct TextFormat {
    const char* word;
    uint32_t floats;  // per vertex in the file
    // The stride must equal the bytes ReadVertices appends: PNC is 6 floats of 4 bytes plus a
    // 4-byte colour, 28; PNT2 is 8 floats, 32.
    uint32_t stride;  // bytes per vertex in memory
    bool colour;      // the last four floats are a colour packed into one element
};
constexpr TextFormat TextFormats[] = {{"PNC", 10, 28, true}, {"PNT2", 8, 32, false}};

// The result points into the constant table, so it stays valid; null means a layout the reader
// does not know.
const TextFormat* FindTextFormat(const std::string& word) {
    for (const TextFormat& format : TextFormats) {
        if (word == format.word) {
            return &format;
        }
    }
    return nullptr;
}

std::vector<StoredVertexElement> StoredFormatOf(const TextFormat& format) {
    // Float3 Position, Float3 Normal, then Color Color or Float2 TexCoord.
    if (format.colour) {
        return {{2, 0}, {2, 1}, {4, 2}};
    }
    return {{2, 0}, {2, 1}, {1, 3}};
}

// Channels are packed by scaling to bytes; a value too large for that (or not a number) is packed
// as 0 rather than overflowing the conversion.
float ColourChannel(float value) { return std::fabs(value) <= 1e6f ? value : 0.0f; }

void AppendBytes(std::vector<uint8_t>& out, const void* data, std::size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Skips words up to the next brace, which stays unread.
void SkipToBrace(MbmTokenizer& tokens) {
    // PeekBrace runs first because it fills the push-back word; at the end of the text that word
    // is empty, and AtEnd then stops the loop.
    while (!tokens.PeekBrace() && !tokens.AtEnd()) {
        tokens.Next();
    }
}

// Reads block items until a brace, which ends the block; each item word goes to readItem.
void ReadBlock(MbmTokenizer& tokens, const std::function<void(const std::string&)>& readItem) {
    // Either brace ends the block. A text that stops between two items ends it too, without
    // setting errorFlag.
    for (;;) {
        if (tokens.PeekBrace()) {
            tokens.Next();
            return;
        }
        const std::string item = tokens.Next();
        if (tokens.endFlag || tokens.errorFlag) {
            return;
        }
        // readItem must consume the item's whole value, braces included, or its closing brace
        // would be taken for the end of this block.
        readItem(item);
        if (tokens.errorFlag) {
            return;
        }
    }
}

// "{ word }" of the name-like items.
std::string ReadWordValue(MbmTokenizer& tokens) {
    // The braces are dropped unchecked, so exactly one word has to stand between them.
    tokens.Skip();
    std::string word = tokens.Next();
    tokens.Skip();
    return word;
}

// The value is "{ slot file }" with an optional third number: "{ 0 gun.png }" keeps mipmaps on, "{
// 0 gun.png 0 }" turns them off.
void ReadTexture(MbmTokenizer& tokens, const MbmParseOptions& options, ChunkRecord& chunk) {
    bool mipmaps = true;
    tokens.Skip();
    const int slot = tokens.ReadInt();
    const std::string file = tokens.Next();
    if (!tokens.PeekBrace()) {
        mipmaps = tokens.ReadInt() != 0;
    }
    // The closing brace is consumed before the value is judged, so a refused texture leaves the
    // reader in step and the model still loads without it.
    tokens.Skip();
    if ((slot != 0 && slot != 1) || !IsContainedTexturePath(file)) {
        return;
    }
    // The slot number picks the texture, not the item word: TextureC and TextureB are both read
    // here. A later entry for the same slot replaces the earlier one.
    ChunkTexture& texture = slot == 0 ? chunk.colour : chunk.bump;
    texture.name = options.folder + file;
    texture.mipmaps = mipmaps;
}

void ReadIndices(MbmTokenizer& tokens, ChunkRecord& chunk) {
    tokens.Skip();
    // Index buffers hold at most 65535 indices.
    const int count = tokens.ReadInt();
    if (count < 0 || count > MaxIndexValue) {
        tokens.errorFlag = true;
        return;
    }
    // Collected apart from the chunk, which keeps its former indices when the list turns out
    // damaged.
    std::vector<uint16_t> indices;
    for (int i = 0; i < count; ++i) {
        const int value = tokens.ReadInt();
        // Past the end of the text ReadInt yields 0, which would pass as an index, so endFlag is
        // tested for every value. The upper bound keeps the cast exact: 65536 would become 0.
        if (tokens.endFlag || value < 0 || value > MaxIndexValue) {
            tokens.errorFlag = true;
            return;
        }
        indices.push_back(static_cast<uint16_t>(value));
    }
    chunk.geometry.indices = std::move(indices);
    tokens.Skip();
}

void ReadVertices(MbmTokenizer& tokens, ChunkRecord& chunk) {
    tokens.Skip();
    const TextFormat* format = FindTextFormat(tokens.Next());
    const int count = tokens.ReadInt();
    // Tested before the layout, so a negative count damages the model even when the layout is
    // unknown.
    if (count < 0) {
        tokens.errorFlag = true;
        return;
    }
    // An unknown layout is no damage: its numbers are passed over up to the closing brace and the
    // chunk's geometry stays as it was.
    if (!format) {
        SkipToBrace(tokens);
        tokens.Skip();
        return;
    }
    ChunkGeometry geometry;
    geometry.format = StoredFormatOf(*format);
    geometry.stride = format->stride;
    // Sized for the longest layout in TextFormats, PNC with 10 floats; a longer one needs more
    // room here.
    float values[10];
    // Nothing is reserved from count, so memory grows with the numbers actually present, and a
    // huge count in a short text stops at the first vertex that meets the end.
    for (int v = 0; v < count; ++v) {
        for (uint32_t f = 0; f < format->floats; ++f) {
            values[f] = tokens.ReadFloat();
        }
        // endFlag stays set once raised, so one test after the vertex also catches an end among
        // its floats, which read as 0 from there on.
        if (tokens.endFlag) {
            tokens.errorFlag = true;
            return;
        }
        if (format->colour) {
            const PackedColor colour = PackColor(ColourChannel(values[6]), ColourChannel(values[7]),
                                                 ColourChannel(values[8]), ColourChannel(values[9]));
            // Position and normal are copied as they are, 24 bytes; the four colour floats shrink
            // to one packed value behind them.
            AppendBytes(geometry.vertices, values, 6 * sizeof(float));
            AppendBytes(geometry.vertices, &colour, sizeof colour);
        } else {
            AppendBytes(geometry.vertices, values, 8 * sizeof(float));
        }
    }
    // Moved member by member because an Indices item may already have filled
    // chunk.geometry.indices, which assigning the whole geometry would wipe.
    chunk.geometry.format = std::move(geometry.format);
    chunk.geometry.stride = geometry.stride;
    chunk.geometry.vertices = std::move(geometry.vertices);
    tokens.Skip();
}

void ReadChunk(MbmTokenizer& tokens, const MbmParseOptions& options, MeshRecord& mesh) {
    tokens.Skip();
    mesh.chunks.emplace_back();
    // The reference holds while the block is read because the item readers do not add chunks to
    // this mesh.
    ChunkRecord& chunk = mesh.chunks.back();
    ReadBlock(tokens, [&](const std::string& item) {
        if (item == "TextureC" || item == "TextureB") {
            ReadTexture(tokens, options, chunk);
        } else if (item == "Indices") {
            ReadIndices(tokens, chunk);
        } else if (item == "Vertices") {
            ReadVertices(tokens, chunk);
        } else {
            tokens.SkipValue();
        }
    });
    // Indices are checked against the vertices before anything uses them.
    if (!chunk.geometry.IndicesInRange()) {
        // Checked after the block has closed, since Indices may stand before Vertices.
        tokens.errorFlag = true;
    }
}

void ReadMesh(MbmTokenizer& tokens, const MbmParseOptions& options, ModelDescription& model) {
    tokens.Skip();
    model.meshes.emplace_back();
    MeshRecord& mesh = model.meshes.back();
    ReadBlock(tokens, [&](const std::string& item) {
        if (item == "Name") {
            mesh.name = ReadWordValue(tokens);
        } else if (item == "Chunk") {
            ReadChunk(tokens, options, mesh);
        } else {
            tokens.SkipValue();
        }
    });
    // Skipped after an error, when the indices of a chunk may still point outside its vertices.
    if (options.smoothNormals && !tokens.errorFlag) {
        for (ChunkRecord& chunk : mesh.chunks) {
            SmoothNormals(chunk.geometry);
        }
    }
}

// Keeps child and mesh references as names: the bones and meshes meant may come later in the text.
void ReadBone(MbmTokenizer& tokens, ModelDescription& model) {
    tokens.Skip();
    model.nodes.emplace_back();
    NodeRecord& bone = model.nodes.back().record;
    ReadBlock(tokens, [&](const std::string& item) {
        if (item == "Name") {
            bone.name = ReadWordValue(tokens);
        } else if (item == "Mesh") {
            bone.meshName = ReadWordValue(tokens);
        } else if (item == "Child") {
            bone.childNames.push_back(ReadWordValue(tokens));
        } else if (item == "ConnectPos") {
            tokens.Skip();
            bone.position = tokens.ReadVec3();
            tokens.Skip();
        } else if (item == "ConnectRot") {
            // The file's rows are the columns of the bone's rotation.
            tokens.Skip();
            bone.rotation = Matrix3::Transpose(tokens.ReadMatrix3());
            tokens.Skip();
        } else {
            tokens.SkipValue();
        }
    });
}

// Marks every node reachable from root; false when a node is met twice.
bool MarkTree(const ModelDescription& model, int root, std::vector<char>& reached) {
    // An explicit stack instead of recursion, so a long chain of bones does not deepen the call
    // stack. reached needs one zeroed entry per node.
    std::vector<int> open = {root};
    while (!open.empty()) {
        const int node = open.back();
        open.pop_back();
        if (reached[node]) {
            return false;
        }
        reached[node] = 1;
        open.insert(open.end(), model.nodes[node].children.begin(), model.nodes[node].children.end());
    }
    return true;
}

}  // namespace

bool ReadLeadingRandomId(MbmTokenizer& tokens, float& randomId) {
    std::string first = tokens.Next();
    if (first != "RandomID") {
        // Put back so that ParseMbmEntries sees it as the first entry word.
        tokens.PushBack(std::move(first));
        return false;
    }
    tokens.Skip();
    randomId = tokens.ReadFloat();
    tokens.Skip();
    return true;
}

bool ParseMbmEntries(MbmTokenizer& tokens, const MbmParseOptions& options, ModelDescription& model) {
    while (!tokens.AtEnd() && !tokens.errorFlag) {
        const std::string entry = tokens.Next();
        if (entry == "Mesh") {
            ReadMesh(tokens, options, model);
        } else if (entry == "Bone") {
            ReadBone(tokens, model);
        } else if (!entry.empty()) {
            // An unknown entry is dropped with its braced value: after "Light { a { b } }" reading
            // resumes behind the last brace. A missing brace sets errorFlag and ends the loop.
            tokens.SkipValue();
        }
    }
    return !tokens.errorFlag;
}

// Expects nodes straight from ParseMbmEntries, without children or bound meshes. A false result
// can leave the model partly linked, so it must not be used then.
bool LinkMbmModel(ModelDescription& model) {
    if (model.nodes.size() > MaxModelBones) {
        return false;
    }
    const int count = static_cast<int>(model.nodes.size());
    // A child is the first bone of its name other than the parent: the first two of each name do.
    std::unordered_map<std::string, std::pair<int, int>> firstOfName;
    // Walking backwards leaves the two lowest positions in the pair: for bones 2, 5 and 9 of one
    // name it holds (9, -1), then (5, 9), then (2, 5).
    for (int node = count - 1; node >= 0; --node) {
        const auto inserted = firstOfName.try_emplace(model.nodes[node].record.name, node, -1);
        if (!inserted.second) {
            inserted.first->second = {node, inserted.first->second.first};
        }
    }
    std::vector<char> linked(count, 0);
    std::vector<char> hasParent(count, 0);
    for (int parent = 0; parent < count; ++parent) {
        for (const std::string& childName : model.nodes[parent].record.childNames) {
            const auto found = firstOfName.find(childName);
            int child = -1;
            if (found != firstOfName.end()) {
                // With the pair (2, 5), parent 2 gets child 5 and any other parent gets 2. A bone
                // naming itself with no namesake gets -1 and fails below.
                child = found->second.first != parent ? found->second.first : found->second.second;
            }
            // A claimed child is not passed over for the next namesake: two mentions that resolve
            // to the same bone fail the model.
            if (child < 0 || linked[child]) {
                return false;
            }
            linked[child] = 1;
            hasParent[child] = 1;
            model.nodes[parent].children.push_back(child);
        }
    }
    model.root = -1;
    for (int node = 0; node < count; ++node) {
        if (!hasParent[node]) {
            if (model.root >= 0) {
                return false;
            }
            model.root = node;
        }
    }
    // A model without bones passes with root -1, so the caller has to look at the root.
    if (count > 0) {
        std::vector<char> reached(count, 0);
        if (model.root < 0 || !MarkTree(model, model.root, reached)) {
            return false;
        }
        for (const char r : reached) {
            // Catches a cycle beside the tree: with root 0 and bones 1 and 2 naming each other,
            // each has one parent and there is one root, yet 1 and 2 are never reached.
            if (!r) {
                return false;
            }
        }
    }
    for (const MeshRecord& mesh : model.meshes) {
        if (mesh.name.empty()) {
            return false;
        }
    }
    for (ModelDescription::Node& node : model.nodes) {
        if (node.record.meshName.empty()) {
            continue;
        }
        // The loop stops at the first match, so of several meshes with one name the earliest is
        // bound.
        for (std::size_t m = 0; m < model.meshes.size() && node.mesh < 0; ++m) {
            if (model.meshes[m].name == node.record.meshName) {
                node.mesh = static_cast<int>(m);
            }
        }
        if (node.mesh < 0) {
            return false;
        }
    }
    return true;
}

bool IsContainedTexturePath(const std::string& path) {
    if (path.empty() || path[0] == '\\' || path[0] == '/' || path.find(':') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find_first_of("\\/", start);
        // Compares whole parts, so "a\..\b.png" is refused while "a..b.png" passes.
        if (path.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
        // After a trailing separator start equals the length, which compare still accepts as an
        // empty part.
        start = end + 1;
    }
}
