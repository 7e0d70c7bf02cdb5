// Model loading and geometry tools: the binary cache read against the text parse of the same large
// model, and the hashed smoothing and welding against the plain quadratic procedures.
#include "model/BmbmFormat.h"
#include "model/MbmParser.h"
#include "model/MeshRecordTools.h"
#include "model/NormalTools.h"
#include "model/Weld.h"
#include "tests/model/PlainGeometryReference.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

// A grid of quads with each vertex repeated per quad, as exported meshes come: side x side quads.
std::string GridModelText(int side) {
    std::string text = "RandomID { 0.5 }\nMesh { Name { Grid } Chunk { TextureC { 0 grid.png }\n";
    const int vertices = side * side * 4;
    text += "Indices { " + std::to_string(side * side * 6);
    for (int q = 0; q < side * side; ++q) {
        const int b = q * 4;
        for (const int i : {b, b + 1, b + 2, b, b + 2, b + 3}) {
            text += " " + std::to_string(i);
        }
    }
    text += " }\nVertices { PNT2 " + std::to_string(vertices) + "\n";
    char line[160];
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int corners[4][2] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
            for (const auto& c : corners) {
                std::snprintf(line, sizeof line, "%.4f %.4f %.4f 0 0 1 %.4f %.4f\n", c[0] * 0.25, c[1] * 0.25,
                              0.01 * ((c[0] * 7 + c[1] * 3) % 11), c[0] / double(side), c[1] / double(side));
                text += line;
            }
        }
    }
    text += "} } }\nBone { Name { Root } Child { Body } }\nBone { Name { Body } Mesh { Grid } }\n";
    return text;
}

ModelDescription ParseText(const std::string& text) {
    MbmTokenizer tokens(text);
    float randomId = 0.0f;
    ReadLeadingRandomId(tokens, randomId);
    ModelDescription model;
    ParseMbmEntries(tokens, {"data\\models\\", true}, model);
    LinkMbmModel(model);
    for (MeshRecord& mesh : model.meshes) {
        BuildCollisionLists(mesh);
    }
    return model;
}

// 100 x 100 quads: 40000 vertices and 60000 indices, near the 16-bit limits of a chunk.
constexpr int LargeSide = 100;

void BM_BmbmDecode(benchmark::State& state) {
    // The cache of the same model after the text path's work (smoothing, collision lists): the
    // device upload that follows is the same on both paths.
    ModelDescription model = ParseText(GridModelText(LargeSide));
    std::vector<uint8_t> bytes;
    EncodeBmbm(model, 0.5f, bytes);
    for (auto _ : state) {
        ModelDescription read;
        benchmark::DoNotOptimize(DecodeBmbm(bytes.data(), bytes.size(), read));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_MbmParse(benchmark::State& state) {
    const std::string text = GridModelText(LargeSide);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseText(text));
    }
}

ChunkGeometry GridChunk(int side) {
    ModelDescription model = ParseText(GridModelText(side));
    return model.meshes[0].chunks[0].geometry;
}

void BM_SmoothHashed(benchmark::State& state) {
    const ChunkGeometry chunk = GridChunk(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ChunkGeometry work = chunk;
        SmoothNormals(work);
        benchmark::DoNotOptimize(work.vertices.data());
    }
}

void BM_SmoothPlain(benchmark::State& state) {
    const ChunkGeometry chunk = GridChunk(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ChunkGeometry work = chunk;
        PlainReference::SmoothNormals(work);
        benchmark::DoNotOptimize(work.vertices.data());
    }
}

void BM_WeldHashed(benchmark::State& state) {
    ChunkGeometry chunk = GridChunk(static_cast<int>(state.range(0)));
    FaceNormals(chunk);
    std::vector<uint16_t> indices;
    std::vector<uint8_t> vertices;
    for (auto _ : state) {
        WeldVertices(chunk.vertices.data(), chunk.VertexCount(), chunk.stride, chunk.indices.data(),
                     chunk.indices.size(), indices, vertices);
        benchmark::DoNotOptimize(vertices.data());
    }
}

void BM_WeldPlain(benchmark::State& state) {
    ChunkGeometry chunk = GridChunk(static_cast<int>(state.range(0)));
    FaceNormals(chunk);
    std::vector<uint16_t> indices;
    std::vector<uint8_t> vertices;
    for (auto _ : state) {
        PlainReference::Weld(chunk.vertices.data(), chunk.VertexCount(), chunk.stride, chunk.stride,
                             chunk.indices.data(), chunk.indices.size(), indices, vertices);
        benchmark::DoNotOptimize(vertices.data());
    }
}

}  // namespace

BENCHMARK(BM_MbmParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmbmDecode)->Unit(benchmark::kMillisecond);
// 20 x 20 quads: 1600 vertices; 40 x 40: 6400 vertices (a soldier body is about 2000).
BENCHMARK(BM_SmoothHashed)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothPlain)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeldHashed)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeldPlain)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
