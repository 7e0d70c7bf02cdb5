#pragma once

#include "content/models/Geometry.h"

#include <string>

namespace content {

// The soldier skeleton at rest, in model space (feet at the origin, facing +X, Z up). Limbs run
// along their bone's -Y: the upper limbs and legs hang down, the forearms point forward so a
// held weapon (0.4 along the forearm) aims ahead.
struct RigBone {
    const char* name;
    const char* parent;  // empty for the bone under the root
    V3 joint;            // world position of the bone's origin
    int pose;            // 0 upright, 1 hanging down, 2 pointing forward
};

constexpr RigBone SoldierRig[] = {
    {"Hip", "", {0.0f, 0.0f, 1.22f}, 0},
    {"Chest", "Hip", {0.0f, 0.0f, 1.55f}, 0},
    {"Head", "Chest", {0.0f, 0.0f, 2.06f}, 0},
    {"RUpperArm", "Chest", {0.0f, -0.3f, 1.93f}, 1},
    {"RLowerArm", "RUpperArm", {0.0f, -0.3f, 1.52f}, 2},
    {"LUpperArm", "Chest", {0.0f, 0.3f, 1.93f}, 1},
    {"LLowerArm", "LUpperArm", {0.0f, 0.3f, 1.52f}, 2},
    {"RUpperLeg", "Hip", {0.0f, -0.13f, 1.15f}, 1},
    {"RLowerLeg", "RUpperLeg", {0.0f, -0.13f, 0.62f}, 1},
    {"LUpperLeg", "Hip", {0.0f, 0.13f, 1.15f}, 1},
    {"LLowerLeg", "LUpperLeg", {0.0f, 0.13f, 0.62f}, 1},
};

constexpr const char* SoldierRootName = "Soldier";

inline M3 RigWorldRotation(int pose) {
    if (pose == 1) {
        return M3::FromColumns({1, 0, 0}, {0, 0, 1}, {0, -1, 0});
    }
    if (pose == 2) {
        return M3::FromColumns({0, 0, 1}, {-1, 0, 0}, {0, -1, 0});
    }
    return {};
}

inline const RigBone* FindRigBone(const std::string& name) {
    for (const RigBone& bone : SoldierRig) {
        if (name == bone.name) {
            return &bone;
        }
    }
    return nullptr;
}

// The parent's world joint and rotation (the root's for the hip).
inline void RigParent(const RigBone& bone, V3& joint, M3& rotation) {
    const RigBone* parent = FindRigBone(bone.parent);
    joint = parent != nullptr ? parent->joint : V3{};
    rotation = parent != nullptr ? RigWorldRotation(parent->pose) : M3{};
}

}  // namespace content
