#include "core/BoneChainSolver.h"
#include "core/MathConstants.h"

#include "model/Bone.h"
#include "model/BonePool.h"
#include "tests/core/MathExpect.h"

#include <cmath>
#include <vector>

namespace {

// The solver over the model's own bones: world matrices read through the bones' caches, rotations
// written with SetRotation so that the subtree's world matrices follow.
class BoneChainModel : public ::testing::Test {
protected:
    void SetUp() override {
        BonePool::Create();
        shoulder = NewBone();
        elbow = NewBone();
        shoulder->SetPosition({5, 0, 0}, true);
        shoulder->AddChild(elbow);
        elbow->SetPosition({-1, 0, 0}, true);
    }
    void TearDown() override {
        FreeBone(shoulder);  // frees the owned elbow with it
        BonePool::DestroyInstance();
    }

    Bone* shoulder = nullptr;
    Bone* elbow = nullptr;
};

TEST_F(BoneChainModel, SolvedRotationsReachTheBonesWorldMatrices) {
    const std::vector<BasicChainLink<Bone>> links = {{3, {Pi, Pi, Pi}, {0, 0, 0}, shoulder},
                                                     {3, {Pi, Pi, Pi}, {0, 0, 0}, elbow}};
    const std::vector<int32_t> elbowFirst = {1, 0};
    EXPECT_TRUE(Near(Matrix4::TransformPoint(elbow->WorldMatrix(), {-1, 0, 0}), {3, 0, 0}));
    SolveBoneChain(1.0f, links, Matrix4::Identity(), {4, -1, 0}, &elbowFirst, Vec3{-1, 0, 0});
    EXPECT_TRUE(Near(elbow->localRotation, Matrix3::FromRotationZ(Pi / 2), 1e-5f));
    EXPECT_TRUE(Near(shoulder->localRotation, Matrix3::Identity(), 0));
    // The rest pose is untouched; the world matrix follows the new rotation.
    EXPECT_TRUE(Near(elbow->restRotation, Matrix3::Identity(), 0));
    EXPECT_TRUE(Near(Matrix4::TransformPoint(elbow->WorldMatrix(), {-1, 0, 0}), {4, -1, 0}, 1e-5f));
}

}  // namespace
