#include <gtest/gtest.h>

#include "core/Matrix4.h"
#include "render/ShaderMatrices.h"

namespace {

Matrix4 Translation(float x, float y, float z) {
    Matrix4 m = Matrix4::Identity();
    m.m[3] = x;
    m.m[7] = y;
    m.m[11] = z;
    return m;
}

Matrix4 Scale(float s) {
    Matrix4 m = Matrix4::Identity();
    m.m[0] = m.m[5] = m.m[10] = s;
    return m;
}

// What a shader computes from a matrix it received: as is, mul(M, v); transposed, mul(transpose).
Vec4 ShaderApplies(const StandardMatrix& entry, Vec4 v) {
    const Matrix4 received = entry.transposed ? Matrix4::Transpose(entry.value) : entry.value;
    return Matrix4::Transform(received, v);
}

TEST(ShaderMatrices, ClipPositionAndModelViewTakeTheWorldFirst) {
    const Matrix4 world = Translation(1, 2, 3);
    const Matrix4 view = Scale(2);
    // A device-layout projection: clip = row vector times P; here x doubles and w = z.
    const float projection[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
    StandardMatrix matrices[StandardMatrixCount];
    ComputeStandardMatrices(world, view, projection, matrices);
    EXPECT_STREQ(matrices[0].name, "ModelViewProjectionMatrix");
    EXPECT_STREQ(matrices[6].name, "WorldRotMatrix[0]");

    const Vec4 point{1, 1, 1, 1};
    // World then view: (2, 3, 4) scaled by 2 is (4, 6, 8); the projection gives (8, 6, 8, 8).
    const Vec4 clip = Matrix4::Transform(Matrix4::Transpose(matrices[0].value), point);
    EXPECT_FLOAT_EQ(clip.x, 8);
    EXPECT_FLOAT_EQ(clip.y, 6);
    EXPECT_FLOAT_EQ(clip.z, 8);
    EXPECT_FLOAT_EQ(clip.w, 8);
    EXPECT_TRUE(matrices[0].transposed);

    // The model-view is view applied after world: a shader using it the row-vector way (as it
    // uses the view) gets (4, 6, 8), not the world of the scaled point (3, 4, 5).
    const Matrix4 modelView = Matrix4::Transpose(matrices[2].value);  // what the shader holds
    const Vec4 eye = Matrix4::Transform(Matrix4::Transpose(modelView), point);
    EXPECT_FLOAT_EQ(eye.x, 4);
    EXPECT_FLOAT_EQ(eye.y, 6);
    EXPECT_FLOAT_EQ(eye.z, 8);

    const Vec4 moved = ShaderApplies(matrices[3], point);  // the world as is
    EXPECT_FLOAT_EQ(moved.x, 2);
    EXPECT_FLOAT_EQ(moved.z, 4);
    EXPECT_FALSE(matrices[6].transposed);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(matrices[4].value.m[i], view.m[i]);
        EXPECT_EQ(matrices[5].value.m[i], projection[i]);
    }
}

}  // namespace
