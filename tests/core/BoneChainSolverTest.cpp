#include "core/BoneChainSolver.h"
#include "core/MathConstants.h"

#include "tests/core/MathExpect.h"

#include <cmath>
#include <vector>

namespace {

// The parts of a model bone the solver uses; bones point along their local -x.
struct FakeBone {
    FakeBone* parent = nullptr;
    Matrix3 localRotation = Matrix3::Identity();
    Vec3 localPosition = {0, 0, 0};
    int rotationsSet = 0;

    Matrix4 WorldMatrix() const {
        const Matrix4 local = Matrix4::FromRotationAndTranslation(localRotation, localPosition);
        return parent ? Matrix4::Multiply(parent->WorldMatrix(), local) : local;
    }
    void SetRotation(const Matrix3& rotation, bool alsoRest) {
        EXPECT_FALSE(alsoRest);
        localRotation = rotation;
        ++rotationsSet;
    }
};

using Link = BasicChainLink<FakeBone>;

Link FreeLink(FakeBone& bone, float limit = Pi) { return {3, {limit, limit, limit}, {0, 0, 0}, &bone}; }

const Vec3 kTip = {-1, 0, 0};  // the end point in the last bone's frame

Vec3 EndPoint(const FakeBone& last) { return Matrix4::TransformPoint(last.WorldMatrix(), kTip); }

// A two-bone arm along -x from the origin: shoulder at 0, elbow at -1, tip at -2.
struct Arm {
    FakeBone shoulder;
    FakeBone elbow;
    Arm() {
        elbow.parent = &shoulder;
        elbow.localPosition = {-1, 0, 0};
    }
};

TEST(BoneChainSolver, TargetAtTheEndPointChangesNothing) {
    Arm arm;
    const std::vector<Link> links = {FreeLink(arm.shoulder), FreeLink(arm.elbow)};
    SolveBoneChain(1.0f, links, Matrix4::Identity(), {-2, 0, 0}, nullptr, kTip);
    EXPECT_EQ(arm.shoulder.rotationsSet + arm.elbow.rotationsSet, 0);
}

TEST(BoneChainSolver, OneLinkTurnsTheEndOntoTheTarget) {
    FakeBone bone;
    SolveBoneChain(1.0f, std::vector<Link>{FreeLink(bone)}, Matrix4::Identity(), {0, -1, 0}, nullptr, kTip);
    EXPECT_EQ(bone.rotationsSet, 1);
    EXPECT_TRUE(Near(bone.localRotation, Matrix3::FromRotationZ(Pi / 2), 1e-5f));
    EXPECT_TRUE(Near(EndPoint(bone), {0, -1, 0}, 1e-5f));
}

TEST(BoneChainSolver, StepFactorLimitsTheTurnPerCall) {
    FakeBone bone;
    const std::vector<Link> links = {FreeLink(bone)};
    SolveBoneChain(0.05f, links, Matrix4::Identity(), {0, -1, 0}, nullptr, kTip);
    EXPECT_TRUE(Near(bone.localRotation, Matrix3::FromRotationZ(0.6f), 1e-5f));
    // Repeated calls close in on the target.
    for (int i = 0; i < 3; ++i) {
        SolveBoneChain(0.05f, links, Matrix4::Identity(), {0, -1, 0}, nullptr, kTip);
    }
    EXPECT_TRUE(Near(EndPoint(bone), {0, -1, 0}, 1e-4f));

    FakeBone still;
    SolveBoneChain(0.0f, std::vector<Link>{FreeLink(still)}, Matrix4::Identity(), {0, -1, 0}, nullptr, kTip);
    EXPECT_TRUE(Near(still.localRotation, Matrix3::Identity(), 0));
}

TEST(BoneChainSolver, AJointThatDoesNotMoveEndsTheSolving) {
    // The shoulder turns 45 degrees to point the tip at (-1, -1, 0); then the elbow finds its end and
    // the target in the same direction, does not move, and the solving ends short of the target.
    Arm arm;
    SolveBoneChain(1.0f, std::vector<Link>{FreeLink(arm.shoulder), FreeLink(arm.elbow)}, Matrix4::Identity(),
                   {-1, -1, 0}, nullptr, kTip);
    EXPECT_TRUE(Near(arm.shoulder.localRotation, Matrix3::FromRotationZ(Pi / 4), 1e-5f));
    EXPECT_EQ(arm.elbow.rotationsSet, 0);
    EXPECT_TRUE(Near(EndPoint(arm.elbow), {-std::sqrt(2.0f), -std::sqrt(2.0f), 0}, 1e-5f));
}

TEST(BoneChainSolver, OrderListChoosesTheJointsAndTheirOrder) {
    Arm arm;
    const std::vector<int32_t> elbowFirst = {1, 0};
    SolveBoneChain(1.0f, std::vector<Link>{FreeLink(arm.shoulder), FreeLink(arm.elbow)}, Matrix4::Identity(),
                   {-1, -1, 0}, &elbowFirst, kTip);
    EXPECT_EQ(arm.shoulder.rotationsSet, 0);
    EXPECT_TRUE(Near(arm.elbow.localRotation, Matrix3::FromRotationZ(Pi / 2), 1e-5f));
    EXPECT_TRUE(Near(EndPoint(arm.elbow), {-1, -1, 0}, 1e-5f));
}

TEST(BoneChainSolver, BaseMatrixPlacesTheChain) {
    // The chain hangs under a parent at x = 10; base is that parent's world matrix.
    FakeBone anchor;
    anchor.localPosition = {10, 0, 0};
    FakeBone bone;
    bone.parent = &anchor;
    SolveBoneChain(1.0f, std::vector<Link>{FreeLink(bone)}, anchor.WorldMatrix(), {10, -1, 0}, nullptr, kTip);
    EXPECT_TRUE(Near(EndPoint(bone), {10, -1, 0}, 1e-5f));
}

TEST(BoneChainSolver, ZeroLimitsUndoEveryTurn) {
    Arm arm;
    SolveBoneChain(1.0f, std::vector<Link>{FreeLink(arm.shoulder, 0), FreeLink(arm.elbow, 0)}, Matrix4::Identity(),
                   {-1, -1, 0}, nullptr, kTip);
    EXPECT_EQ(arm.shoulder.rotationsSet + arm.elbow.rotationsSet, 0);
}

TEST(BoneChainSolver, DirectionRuleForbidsBendingOneWay) {
    // Turning the -x axis toward -y is a turn about +z; direction 1 on axis 0 forbids it.
    FakeBone forbidden;
    SolveBoneChain(1.0f, std::vector<Link>{{3, {Pi, Pi, Pi}, {1, 0, 0}, &forbidden}}, Matrix4::Identity(), {0, -1, 0},
                   nullptr, kTip);
    EXPECT_EQ(forbidden.rotationsSet, 0);
    FakeBone mirrored;
    SolveBoneChain(1.0f, std::vector<Link>{{3, {Pi, Pi, Pi}, {1, 0, 0}, &mirrored}}, Matrix4::Identity(), {0, 1, 0},
                   nullptr, kTip);
    EXPECT_TRUE(Near(EndPoint(mirrored), {0, 1, 0}, 1e-5f));
    FakeBone allowed;
    SolveBoneChain(1.0f, std::vector<Link>{{3, {Pi, Pi, Pi}, {-1, 0, 0}, &allowed}}, Matrix4::Identity(), {0, -1, 0},
                   nullptr, kTip);
    EXPECT_TRUE(Near(EndPoint(allowed), {0, -1, 0}, 1e-5f));
}

TEST(BoneChainSolver, HingeTurnsOnlyAboutItsAxis) {
    // A hinge about local y with the target above and to the side: only the turn about y is made.
    FakeBone bone;
    SolveBoneChain(1.0f, std::vector<Link>{{1, {Pi, Pi, Pi}, {0, 0, 0}, &bone}}, Matrix4::Identity(), {0, 1, 1},
                   nullptr, kTip);
    EXPECT_TRUE(Near(EndPoint(bone), {0, 0, 1}, 1e-5f));
    EXPECT_TRUE(Near(Matrix3::Transform(bone.localRotation, {0, 1, 0}), {0, 1, 0}, 1e-5f));
}

TEST(BoneChainSolver, HingeAlongTheBoneKeepsAFiniteRotation) {
    // A hinge about local x, the bone's own direction: the pointing direction has nothing left
    // after the hinge component is removed. The bone must be left alone, not set to NaN.
    Arm arm;
    SolveBoneChain(1.0f, std::vector<Link>{FreeLink(arm.shoulder), {0, {Pi, Pi, Pi}, {0, 0, 0}, &arm.elbow}},
                   Matrix4::Identity(), {-1, -1, 0}, nullptr, kTip);
    for (float f : arm.elbow.localRotation.m) {
        EXPECT_TRUE(std::isfinite(f));
    }
    EXPECT_TRUE(Near(arm.elbow.localRotation, Matrix3::Identity(), 0));
}

}  // namespace
