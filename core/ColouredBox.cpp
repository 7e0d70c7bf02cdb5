/*
 * Builds the eight corners of a transformed box and unrolls them into a plain triangle list,
 * repeating a shared corner with the same colour each time.
 */
#include "core/ColouredBox.h"

std::array<ColouredVertex, 36> ColouredBoxVertices(Vec3 origin, float size, const Matrix4& m) {
    // Each edge carries the translation of m, scaled by size, so corner 3 (x + y) carries it
    // twice.
    const Vec3 x = Matrix4::TransformPoint(m, {1, 0, 0}) * size;
    const Vec3 y = Matrix4::TransformPoint(m, {0, 1, 0}) * size;
    const Vec3 z = Matrix4::TransformPoint(m, {0, 0, 1}) * size;
    const Vec3 colours[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    ColouredVertex corners[8];
    for (int k = 0; k < 8; ++k) {
        Vec3 p = origin;
        if (k & 1) {
            p += x;
        }
        if (k & 2) {
            p += y;
        }
        if (k & 4) {
            p += z;
        }
        // Corner 5 has bits 0 and 2 set: it lies at origin + x + z and takes colours[2], blue.
        corners[k] = {colours[k % 3], p};
    }
    // Each face as two triangles over corner numbers.
    static constexpr int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                          {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    std::array<ColouredVertex, 36> vertices;
    for (int t = 0; t < 12; ++t) {
        for (int i = 0; i < 3; ++i) {
            // In a right-handed frame the corner order runs counter-clockwise seen from outside
            // (0, 2, 1 faces -z); reordering a triangle turns it inside out.
            vertices[t * 3 + i] = corners[kFaces[t][i]];
        }
    }
    return vertices;
}
