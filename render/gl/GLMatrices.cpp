#include <cstring>

#include "render/Graphics.h"
#include "render/gl/GLPrivate.h"

namespace GLMatrices {

float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void LoadModelView() {
    // Row-major product of transpose(world) and the stored (already transposed) view; loaded as a
    // column-major array it is view x world acting on column vectors.
    float modelView[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += world[k * 4 + row] * view[k * 4 + column];
            modelView[row * 4 + column] = sum;
        }
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView);
}

void LoadProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace GLMatrices

namespace Graphics {

void SetWorldMatrix(const Matrix4& matrix) {
    std::memcpy(GLMatrices::world, matrix.m, sizeof(matrix.m));
    GLMatrices::LoadModelView();
}

Matrix4 GetWorldMatrix() {
    Matrix4 matrix;
    std::memcpy(matrix.m, GLMatrices::world, sizeof(matrix.m));
    return matrix;
}

void SetViewMatrix(const Matrix4& matrix) {
    const Matrix4 transposed = Matrix4::Transpose(matrix);
    std::memcpy(GLMatrices::view, transposed.m, sizeof(transposed.m));
    GLMatrices::LoadModelView();
}

Matrix4 GetViewMatrix() {
    Matrix4 stored;
    std::memcpy(stored.m, GLMatrices::view, sizeof(stored.m));
    return Matrix4::Transpose(stored);
}

void SetProjectionMatrix(const float matrix[16]) {
    std::memcpy(GLMatrices::projection, matrix, sizeof(GLMatrices::projection));
    GLMatrices::LoadProjection();
}

void GetProjectionMatrix(float matrix[16]) {
    std::memcpy(matrix, GLMatrices::projection, sizeof(GLMatrices::projection));
}

}  // namespace Graphics
