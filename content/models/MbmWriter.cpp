/*
 * Builds a model from named meshes and bones and writes it as the brace-delimited text the game
 * reads. AddPart, or AddMesh and AddBone, fill the model; WriteModel then checks the mesh sizes,
 * and MbmText renders the body and puts an id derived from it in front. Bones refer to their mesh
 * and children by name only, so names must match exactly, and a parent must be added before its
 * children.
 */
#include "content/models/MbmWriter.h"

#include "content/Output.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace content {

namespace {

// Six significant digits, never "-0", never upper-case exponents: the game's float check accepts
// digits, '-', '.' and 'e' only.
void Number(std::string& out, float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    out += std::strcmp(text, "-0") == 0 ? "0" : text;
}

void Line(std::string& out, const char* keyword, const std::string& word) {
    out += keyword;
    out += " { ";
    out += word;
    out += " }\n";
}

void WriteChunk(std::string& out, const MbmChunk& chunk) {
    out += " Chunk {\n";
    if (!chunk.texture.empty()) {
        out += "  TextureC { 0 " + chunk.texture + " }\n";
    }
    const MeshBuilder& g = chunk.geometry;
    // The header counts indices, not triangles: two triangles give 6, followed by two rows. The
    // loop reads three at a time, so the number of indices must be a multiple of 3.
    out += "  Indices { " + std::to_string(g.Indices().size()) + "\n";
    for (size_t i = 0; i < g.Indices().size(); i += 3) {
        out += "   " + std::to_string(g.Indices()[i]) + " " + std::to_string(g.Indices()[i + 1]) + " " +
               std::to_string(g.Indices()[i + 2]) + "\n";
    }
    out += "  }\n";
    out += "  Vertices { PNT2 " + std::to_string(g.Vertices().size()) + "\n";
    for (const Vertex& v : g.Vertices()) {
        // Eight numbers per vertex in fixed order: position, normal, then texture coordinates.
        const float values[8] = {v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z, v.u, v.v};
        out += "  ";
        for (float value : values) {
            out += ' ';
            Number(out, value);
        }
        out += '\n';
    }
    out += "  }\n";
    out += " }\n";
}

std::string Body(const MbmModel& model) {
    std::string out;
    for (const MbmMesh& mesh : model.meshes) {
        out += "Mesh {\n";
        out += " ";
        Line(out, "Name", mesh.name);
        for (const MbmChunk& chunk : mesh.chunks) {
            WriteChunk(out, chunk);
        }
        out += "}\n";
    }
    for (const MbmBone& bone : model.bones) {
        out += "Bone {\n ";
        Line(out, "Name", bone.name);
        // A bone without a mesh gets no Mesh line and serves as a bare joint.
        if (!bone.mesh.empty()) {
            out += " ";
            Line(out, "Mesh", bone.mesh);
        }
        for (const std::string& child : bone.children) {
            out += " ";
            Line(out, "Child", child);
        }
        out += " ConnectPos {";
        for (float value : {bone.position.x, bone.position.y, bone.position.z}) {
            out += ' ';
            Number(out, value);
        }
        // The file holds the rotation's columns as its rows.
        out += " }\n ConnectRot {";
        // A quarter turn about Z, with rows (0 -1 0), (1 0 0), (0 0 1), comes out as 0 1 0 -1 0 0
        // 0 0 1.
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                out += ' ';
                Number(out, bone.rotation.m[row][column]);
            }
        }
        out += " }\n}\n";
    }
    return out;
}

}  // namespace

MbmMesh& MbmModel::AddMesh(const std::string& name) {
    // Use the returned reference before adding another mesh, as a later push_back may move the
    // elements.
    meshes.push_back({name, {}});
    return meshes.back();
}

MbmBone& MbmModel::AddBone(const std::string& name, const std::string& parent, V3 position, M3 rotation) {
    // The child is linked by searching the bones added so far, so a parent name that matches none
    // leaves the new bone a root. The search precedes the push_back, so a bone cannot become its
    // own child.
    for (MbmBone& bone : bones) {
        if (bone.name == parent) {
            bone.children.push_back(name);
        }
    }
    bones.push_back({name, "", {}, position, rotation});
    return bones.back();
}

MbmBone& MbmModel::AddPart(const std::string& name, const std::string& parent, V3 position, M3 rotation,
                           const std::string& texture, const MeshBuilder& geometry) {
    MbmMesh& mesh = AddMesh(name);
    mesh.chunks.push_back({texture, geometry});
    MbmBone& bone = AddBone(name, parent, position, rotation);
    // Mesh and bone share one name, and this assignment ties them together in the file.
    bone.mesh = name;
    return bone;
}

std::string MbmText(const MbmModel& model) {
    const std::string body = Body(model);
    // This is 64-bit FNV-1a over the body, so the same model gets the same id on every run.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : body) {
        // Without the cast, a negative char would be sign-extended and flip the upper bits of the
        // hash as well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    char id[32];
    // The remainder plus one lies in 1..999983, so the id runs from 0.000001 to 0.999983 and is
    // never zero at six decimals.
    std::snprintf(id, sizeof id, "%.6f", static_cast<double>(hash % 999983 + 1) / 1000000.0);
    return std::string("RandomID { ") + id + " }\n" + body;
}

bool WriteModel(Output& output, std::string_view gamePath, const MbmModel& model) {
    for (const MbmMesh& mesh : model.meshes) {
        for (const MbmChunk& chunk : mesh.chunks) {
            // The limit applies to each chunk, not to the whole mesh: 65535 vertices pass, with
            // 65534 as the highest index, and 65536 are refused. The check covers the whole model
            // before anything is written.
            if (chunk.geometry.Vertices().size() > 65535) {
                output.RecordFailure(std::string(gamePath) + ": mesh " + mesh.name + " has too many vertices");
                return false;
            }
        }
    }
    return output.WriteText(gamePath, MbmText(model));
}

}  // namespace content
