#include "core/IndexedTriangles.h"
#include "core/TriangleListTests.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A bumpy n by n grid of unit cells, two triangles per cell, normals up-ish: the shape of the
// terrain collision cells and model hulls the physics queries walk.
IndexedTriangles Grid(int n) {
    IndexedTriangles mesh;
    for (int y = 0; y <= n; ++y) {
        for (int x = 0; x <= n; ++x) {
            mesh.vertices.push_back(
                {static_cast<float>(x), static_cast<float>(y), 0.3f * std::sin(x * 0.7f) * std::cos(y * 0.5f)});
        }
    }
    auto at = [n](int x, int y) { return static_cast<int32_t>(y * (n + 1) + x); };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            for (int32_t i : {at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)}) {
                mesh.indices.push_back(i);
            }
        }
    }
    for (int k = 0; k < mesh.TriangleCount(); ++k) {
        const Vec3 a = mesh.Vertex(k, 0);
        mesh.normals.push_back(Vec3::Cross(mesh.Vertex(k, 1) - a, mesh.Vertex(k, 2) - a).Normalized());
    }
    return mesh;
}

constexpr int kCells = 32;  // 2048 triangles

// A vertical segment onto the last cell: every triangle is tested before the hit.
void SegmentTrianglesWorstCase(benchmark::State& state) {
    const IndexedTriangles mesh = Grid(kCells);
    const Segment down = {{kCells - 0.3f, kCells - 0.6f, 5}, {kCells - 0.3f, kCells - 0.6f, -5}};
    Vec3 point;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IntersectSegmentTriangles(down, mesh, &point, nullptr, nullptr, state.range(0) != 0));
    }
    state.SetItemsProcessed(state.iterations() * mesh.TriangleCount());
}
BENCHMARK(SegmentTrianglesWorstCase)->Arg(0)->Arg(1);

// A slanted ray that misses everything: the full walk.
void RayTrianglesMiss(benchmark::State& state) {
    const IndexedTriangles mesh = Grid(kCells);
    const Ray ray = {{-5, -5, 3}, Vec3{1, 0.5f, 0.01f}.Normalized()};
    Vec3 point;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IntersectRayTriangles(ray, mesh, &point));
    }
    state.SetItemsProcessed(state.iterations() * mesh.TriangleCount());
}
BENCHMARK(RayTrianglesMiss);

void TestSegmentTrianglesMiss(benchmark::State& state) {
    const IndexedTriangles mesh = Grid(kCells);
    const Segment above = {{1, 1, 2}, {30, 30, 2}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(TestSegmentTriangles(above, mesh));
    }
    state.SetItemsProcessed(state.iterations() * mesh.TriangleCount());
}
BENCHMARK(TestSegmentTrianglesMiss);

// The listed form over the 64 triangles of a 4 by 8 patch, as a collision cell hands them over.
void SegmentTriangleListCell(benchmark::State& state) {
    const IndexedTriangles mesh = Grid(kCells);
    std::vector<int32_t> list;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int k = 2 * (y * kCells + x);
            list.push_back(3 * k);
            list.push_back(3 * (k + 1));
        }
    }
    const Segment down = {{7.7f, 3.6f, 5}, {7.7f, 3.6f, -5}};
    Vec3 point;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IntersectSegmentTriangleList(down, mesh, &point, list, nullptr, true));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(SegmentTriangleListCell);

}  // namespace
