/*
 * Parses a text model into a CheckedModel and gathers what is wrong with it as a list of messages.
 * CheckMbm drives the work: Reader splits the text into words, the Read functions consume one
 * braced block each, and Link then resolves the names between bones and meshes. Reader and Link
 * add to the same list in the model, so reading faults come before linking faults. Parsing mostly
 * carries on after a fault, so one mistake can lead to several messages. Bone parents and the root
 * are not read from the text but worked out by Link, and World depends on them.
 */
#include "content/tests/MbmCheck.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace content_tests {

namespace {

// Splits the whole text at white space up front, so braces must stand apart from their neighbours:
// "{0" would be one word. It keeps a reference to the caller's fault list, which must outlive it.
class Reader {
public:
    Reader(const std::string& text, std::vector<std::string>& faults) : m_faults(faults) {
        std::istringstream stream(text);
        std::string word;
        while (stream >> word) {
            m_words.push_back(word);
        }
    }

    bool AtEnd() const { return m_next >= m_words.size(); }
    // At the end it records a fault and returns an empty word without moving on, so callers need
    // no check of their own.
    std::string Word() {
        if (AtEnd()) {
            Fault("the text ends early");
            return "";
        }
        return m_words[m_next++];
    }
    std::string Peek() const { return AtEnd() ? "" : m_words[m_next]; }
    // The word is consumed even when it does not match, so reading moves forward past a wrong
    // word.
    void Expect(const char* word) {
        const std::string got = Word();
        if (got != word) {
            Fault(std::string("expected ") + word + ", found " + got);
        }
    }
    int Int() {
        const std::string w = Word();
        if (w.empty() || w.find_first_not_of("-0123456789") != std::string::npos) {
            Fault("not an integer: " + w);
        }
        return std::atoi(w.c_str());
    }
    // Only these characters are accepted: "1e-05" passes, while "1e+05", "1E5" and "nan" are
    // faults. A value is returned even then, so reading goes on.
    float Float() {
        const std::string w = Word();
        if (w.empty() || w.find_first_not_of("-0123456789.e") != std::string::npos) {
            Fault("not a float the game reads: " + w);
        }
        return static_cast<float>(std::atof(w.c_str()));
    }
    void Fault(const std::string& text) { m_faults.push_back(text); }

private:
    std::vector<std::string> m_words;
    size_t m_next = 0;
    std::vector<std::string>& m_faults;
};

CheckedChunk ReadChunk(Reader& r) {
    CheckedChunk chunk;
    r.Expect("{");
    // Each pass takes at least one word, so the loop ends even on malformed text; the AtEnd test
    // covers a missing closing brace.
    while (!r.AtEnd() && r.Peek() != "}") {
        const std::string item = r.Word();
        r.Expect("{");
        if (item == "TextureC") {
            if (r.Int() != 0) {
                r.Fault("a colour texture outside slot 0");
            }
            chunk.texture = r.Word();
        } else if (item == "Indices") {
            const int count = r.Int();
            for (int i = 0; i < count; ++i) {
                chunk.indices.push_back(r.Int());
            }
        } else if (item == "Vertices") {
            if (r.Word() != "PNT2") {
                r.Fault("a vertex format other than PNT2");
            }
            const int count = r.Int();
            for (int i = 0; i < count; ++i) {
                std::array<float, 8> v{};
                for (float& f : v) {
                    f = r.Float();
                }
                chunk.vertices.push_back(v);
            }
        } else {
            r.Fault("unknown chunk item " + item);
        }
        r.Expect("}");
    }
    r.Expect("}");
    if (chunk.indices.empty() || chunk.indices.size() % 3 != 0) {
        r.Fault("a chunk without whole triangles");
    }
    // With 65535 vertices the highest index is 65534, which still fits in 16 bits.
    if (chunk.vertices.size() > 65535) {
        r.Fault("a chunk with more vertices than 16-bit indices reach");
    }
    for (int index : chunk.indices) {
        if (index < 0 || static_cast<size_t>(index) >= chunk.vertices.size()) {
            r.Fault("an index outside its chunk's vertices");
            // One message per chunk is enough; a wrong vertex count could otherwise repeat it for
            // many indices.
            break;
        }
    }
    return chunk;
}

CheckedMesh ReadMesh(Reader& r) {
    CheckedMesh mesh;
    r.Expect("{");
    while (!r.AtEnd() && r.Peek() != "}") {
        const std::string item = r.Word();
        if (item == "Name") {
            r.Expect("{");
            mesh.name = r.Word();
            r.Expect("}");
        } else if (item == "Chunk") {
            // ReadChunk consumes its own braces, so this loop cannot take the opening brace ahead
            // of the item test as the bone and chunk loops do.
            mesh.chunks.push_back(ReadChunk(r));
        } else {
            r.Fault("unknown mesh item " + item);
        }
    }
    r.Expect("}");
    return mesh;
}

CheckedBone ReadBone(Reader& r) {
    CheckedBone bone;
    r.Expect("{");
    while (!r.AtEnd() && r.Peek() != "}") {
        const std::string item = r.Word();
        r.Expect("{");
        if (item == "Name") {
            bone.name = r.Word();
        } else if (item == "Mesh") {
            bone.mesh = r.Word();
        } else if (item == "Child") {
            bone.children.push_back(r.Word());
        } else if (item == "ConnectPos") {
            // Braced initialisation evaluates the three reads from left to right; as plain
            // function arguments their order would not be fixed.
            bone.position = {r.Float(), r.Float(), r.Float()};
        } else if (item == "ConnectRot") {
            // The file's rows are the rotation's columns.
            content::V3 c[3];
            for (content::V3& column : c) {
                column = {r.Float(), r.Float(), r.Float()};
                if (std::fabs(content::Length(column) - 1.0f) > 0.002f) {
                    r.Fault("a rotation row of length other than 1 in bone " + bone.name);
                }
            }
            bone.rotation = content::M3::FromColumns(c[0], c[1], c[2]);
        } else {
            r.Fault("unknown bone item " + item);
        }
        r.Expect("}");
    }
    r.Expect("}");
    return bone;
}

// The order of the passes matters: parents are set from the child lists first, the root is then
// the bone left without a parent, and the last pass needs the root to know which bones lie below
// it.
void Link(CheckedModel& model) {
    std::set<std::string> names;
    for (const CheckedBone& bone : model.bones) {
        if (!names.insert(bone.name).second) {
            model.faults.push_back("two bones named " + bone.name);
        }
    }
    std::map<std::string, int> claims;
    for (const CheckedBone& bone : model.bones) {
        for (const std::string& child : bone.children) {
            if (names.count(child) == 0 || child == bone.name) {
                model.faults.push_back("bone " + bone.name + " names an unknown child " + child);
            }
            // Counts claims over all bones, so a second parent is reported; the later claim is the
            // one that stays in parent.
            if (++claims[child] > 1) {
                model.faults.push_back("bone " + child + " is claimed twice");
            }
            for (CheckedBone& other : model.bones) {
                if (other.name == child) {
                    other.parent = bone.name;
                }
            }
        }
    }
    for (const CheckedBone& bone : model.bones) {
        if (bone.parent.empty()) {
            if (!model.root.empty()) {
                model.faults.push_back("a second root " + bone.name);
            }
            // With several parentless bones the last one ends up as the root, and each after the
            // first is reported.
            model.root = bone.name;
        }
    }
    if (model.root.empty()) {
        model.faults.push_back("no root bone");
    }
    std::set<std::string> meshNames;
    for (const CheckedMesh& mesh : model.meshes) {
        if (mesh.name.empty() || !meshNames.insert(mesh.name).second) {
            model.faults.push_back("a mesh without a name of its own: '" + mesh.name + "'");
        }
    }
    for (const CheckedBone& bone : model.bones) {
        if (!bone.mesh.empty() && meshNames.count(bone.mesh) == 0) {
            model.faults.push_back("bone " + bone.name + " names a missing mesh " + bone.mesh);
        }
        // Collision trees need a shape for every frame below the root.
        if (bone.name != model.root) {
            const CheckedMesh* mesh = model.Mesh(bone.mesh);
            if (mesh == nullptr || mesh->chunks.empty() ||
                DegenerateTriangles(*mesh) * 3 == static_cast<int>(mesh->chunks[0].indices.size())) {
                model.faults.push_back("bone " + bone.name + " below the root has no solid mesh");
            }
        }
    }
}

}  // namespace

// The pointer leads into the model's own vector, so it holds only while the model lives and its
// bones are not changed.
const CheckedBone* CheckedModel::Bone(const std::string& name) const {
    for (const CheckedBone& bone : bones) {
        if (bone.name == name) {
            return &bone;
        }
    }
    return nullptr;
}

const CheckedMesh* CheckedModel::Mesh(const std::string& name) const {
    for (const CheckedMesh& mesh : meshes) {
        if (mesh.name == name) {
            return &mesh;
        }
    }
    return nullptr;
}

// Climbs to the root by parent name, then composes on the way back. If the parent stands at (0, 0,
// 1) with a quarter turn taking x to y, a child at (1, 0, 0) ends at (0, 1, 1). An unknown name
// gives default values. Parents must have been set by Link.
void CheckedModel::World(const std::string& name, content::M3& rotation, content::V3& position) const {
    const CheckedBone* bone = Bone(name);
    if (bone == nullptr) {
        rotation = {};
        position = {};
        return;
    }
    if (bone->parent.empty()) {
        rotation = bone->rotation;
        position = bone->position;
        return;
    }
    content::M3 parentRotation;
    content::V3 parentPosition;
    World(bone->parent, parentRotation, parentPosition);
    rotation = parentRotation * bone->rotation;
    position = parentRotation.Apply(bone->position) + parentPosition;
}

CheckedModel CheckMbm(const std::string& text) {
    CheckedModel model;
    Reader r(text, model.faults);
    r.Expect("RandomID");
    r.Expect("{");
    model.randomId = r.Float();
    r.Expect("}");
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(model.randomId > 0.0f && model.randomId < 1.0f)) {
        r.Fault("RandomID outside (0, 1)");
    }
    while (!r.AtEnd()) {
        const std::string entry = r.Word();
        if (entry == "Mesh") {
            model.meshes.push_back(ReadMesh(r));
        } else if (entry == "Bone") {
            model.bones.push_back(ReadBone(r));
        } else {
            r.Fault("unknown top-level entry " + entry);
            // The extent of an unknown entry cannot be told, so reading stops rather than
            // reporting each of its words. Link still runs on what was read.
            break;
        }
    }
    Link(model);
    return model;
}

int DegenerateTriangles(const CheckedMesh& mesh) {
    int count = 0;
    for (const CheckedChunk& chunk : mesh.chunks) {
        for (size_t i = 0; i + 2 < chunk.indices.size(); i += 3) {
            const auto& a = chunk.vertices[static_cast<size_t>(chunk.indices[i])];
            const auto& b = chunk.vertices[static_cast<size_t>(chunk.indices[i + 1])];
            const auto& c = chunk.vertices[static_cast<size_t>(chunk.indices[i + 2])];
            // The first three floats of a vertex are its position. The cross product of two edges
            // is twice the triangle's area in length.
            const content::V3 n = content::Cross(content::V3{b[0] - a[0], b[1] - a[1], b[2] - a[2]},
                                                 content::V3{c[0] - a[0], c[1] - a[1], c[2] - a[2]});
            // Compares the squared length, so the limit is a length of 1e-7. A right triangle with
            // legs of 0.001 gives 1e-6, squared 1e-12, and is not counted; one with two equal
            // corners gives 0 and is.
            if (content::Dot(n, n) < 1e-14f) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace content_tests
