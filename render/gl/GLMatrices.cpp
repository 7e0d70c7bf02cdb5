#include "render/Graphics.h"
#include "render/RenderStateRecord.h"
#include "render/gl/GLPrivate.h"

namespace GLMatrices {

void LoadModelView() {
    // The model-view acting on column vectors is view x world; the row-major product's transpose is
    // the column-major array OpenGL reads, which is the product loaded as it stands.
    const Matrix4 modelView = Matrix4::Transpose(Matrix4::Multiply(Graphics::States().view, Graphics::States().world));
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView.m);
}

void LoadProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(Graphics::States().projection);
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace GLMatrices

namespace Graphics {

void SetWorldMatrix(const Matrix4& matrix) {
    States().world = matrix;
    GLMatrices::LoadModelView();
}

void SetViewMatrix(const Matrix4& matrix) {
    States().view = matrix;
    GLMatrices::LoadModelView();
}

void SetProjectionMatrix(const float matrix[16]) {
    for (int i = 0; i < 16; ++i) States().projection[i] = matrix[i];
    GLMatrices::LoadProjection();
}

}  // namespace Graphics
