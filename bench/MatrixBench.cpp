/*
 * Times four matrix operations: multiplying, transforming points, transforming four-component
 * vectors and inverting. Each benchmark prepares its input before the timed loop from the same
 * seeded generator, hands its results to DoNotOptimize so that the work isn't discarded, and
 * reports single operations as items, so rates don't depend on the batch size.
 */
#include "core/Matrix3.h"
#include "core/Matrix4.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

std::vector<Matrix4> RandomTransforms(int count) {
    // The engine is seeded afresh in each call, so repeated runs of a build measure the same
    // matrices.
    std::mt19937 engine(1);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::vector<Matrix4> transforms;
    for (int i = 0; i < count; ++i) {
        // The axis has a fixed z of 1, so it can't have zero length whatever the other two draws
        // are; the angle lies between -3 and 3.
        Matrix4 m = Matrix4::FromMatrix3(Matrix3::FromAxisAngle({unit(engine), unit(engine), 1}, unit(engine) * 3));
        m.m[3] = unit(engine) * 100;
        m.m[7] = unit(engine) * 100;
        m.m[11] = unit(engine) * 100;
        transforms.push_back(m);
    }
    return transforms;
}

// A bone chain's world matrices: parent times local, 64 at a time.
void Matrix4Multiply(benchmark::State& state) {
    const std::vector<Matrix4> locals = RandomTransforms(64);
    for (auto _ : state) {
        // Starting from the identity in each iteration keeps the work the same; within it every
        // product needs the one before, so the multiplications form a dependent chain.
        Matrix4 world = Matrix4::Identity();
        for (const Matrix4& local : locals) {
            world = Matrix4::Multiply(world, local);
        }
        benchmark::DoNotOptimize(world);
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(Matrix4Multiply);

void Matrix4TransformPoint(benchmark::State& state) {
    const Matrix4 m = RandomTransforms(1)[0];
    std::vector<Vec3> points(1024);
    for (size_t i = 0; i < points.size(); ++i) {
        points[i] = {static_cast<float>(i), static_cast<float>(i % 7), static_cast<float>(i % 13)};
    }
    for (auto _ : state) {
        for (Vec3& p : points) {
            // Points are overwritten in place, so each iteration starts from the results of the
            // last.
            p = Matrix4::TransformPoint(m, p);
        }
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(Matrix4TransformPoint);

void Matrix4Transform(benchmark::State& state) {
    const Matrix4 m = RandomTransforms(1)[0];
    std::vector<Vec4> points(1024, Vec4{1, 2, 3, 1});
    for (auto _ : state) {
        for (Vec4& p : points) {
            p = Matrix4::Transform(m, p);
        }
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(Matrix4Transform);

void Matrix4Inverse(benchmark::State& state) {
    const std::vector<Matrix4> transforms = RandomTransforms(64);
    for (auto _ : state) {
        for (const Matrix4& m : transforms) {
            // The inverses don't feed one another, so each result has to be kept alive separately.
            benchmark::DoNotOptimize(Matrix4::Inverse(m));
        }
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(Matrix4Inverse);

}  // namespace
