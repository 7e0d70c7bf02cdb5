#pragma once

#include <cmath>

// Gauss-Jordan inverse of an n x n row-major matrix. A small pivot is repaired by adding the rows
// below it, never by swapping them, and every threshold is the absolute 1e-5: callers rely on the
// exact results this gives, singular inputs included (they yield non-finite elements).
template <int N>
void InvertGaussJordan(const float* input, float* output) {
    constexpr float kPivotEpsilon = 1e-5f;
    float a[N * N];
    for (int i = 0; i < N * N; ++i) {
        a[i] = input[i];
        output[i] = (i / N == i % N) ? 1.0f : 0.0f;
    }
    auto addRow = [&](int to, int from, float factor) {
        for (int c = 0; c < N; ++c) {
            a[to * N + c] += factor * a[from * N + c];
            output[to * N + c] += factor * output[from * N + c];
        }
    };
    for (int i = 0; i < N; ++i) {
        for (int k = i + 1; k < N && std::fabs(a[i * N + i]) < kPivotEpsilon; ++k) {
            addRow(i, k, 1.0f);
        }
        const float scale = 1.0f / a[i * N + i];
        for (int c = 0; c < N; ++c) {
            a[i * N + c] *= scale;
            output[i * N + c] *= scale;
        }
        for (int k = i + 1; k < N; ++k) {
            const float factor = a[k * N + i];
            if (std::fabs(factor) > kPivotEpsilon) {
                addRow(k, i, -factor);
            }
        }
    }
    for (int r = 0; r < N - 1; ++r) {
        for (int j = r + 1; j < N; ++j) {
            addRow(r, j, -a[r * N + j]);
        }
    }
}
