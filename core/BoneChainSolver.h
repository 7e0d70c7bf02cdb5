#pragma once

#include "core/Matrix3.h"
#include "core/Matrix4.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

// Bends a chain of bones so that a point fixed to the last bone moves toward a target, by cyclic
// coordinate descent on working copies, then turns each bone's local rotation toward the solution
// by a limited angle per call, so that one call per frame moves a limb smoothly.

// A joint's rules and what the solver reads from its bone once at the start of a call.
struct ChainJoint {
    int32_t mode;          // 0, 1, 2: a hinge about that local axis; 3: free
    float limit[3];        // largest angle between the joint's axis k and its parent's, in world space
    int32_t direction[3];  // 0: no rule; else the sign of the bending allowed about axis k
    Matrix4 world;         // the bone's world matrix
    Matrix3 localRotation;
    Vec3 localPosition;
};

// A new local rotation for the joint of the given link number, to be set without the rest flag.
struct ChainRotation {
    int32_t link;
    Matrix3 rotation;
};

// base is the world matrix of the first joint's parent, offset the end point in the last joint's
// frame, order the link numbers in visiting order (null: 0 .. n - 1), step the largest turn a bone
// makes is 12 * step radians. Returns the rotations in the order they are to be set. The joint list
// and the order list must not be empty.
std::vector<ChainRotation> SolveChainRotations(float step, const std::vector<ChainJoint>& joints, const Matrix4& base,
                                               Vec3 target, const std::vector<int32_t>* order, Vec3 offset);

// One link of a bone chain: the joint rules and its bone. The parent of link j + 1's bone is
// link j's bone.
template <typename BoneType>
struct BasicChainLink {
    int32_t mode;
    float limit[3];
    int32_t direction[3];
    BoneType* bone;
};

// Reads each bone's world matrix, local rotation and local position, solves, and writes only through
// SetRotation (rest flag false).
template <typename BoneType>
void SolveBoneChain(float step, const std::vector<BasicChainLink<BoneType>>& links, const Matrix4& base, Vec3 target,
                    const std::vector<int32_t>* order, Vec3 offset) {
    std::vector<ChainJoint> joints;
    joints.reserve(links.size());
    for (const BasicChainLink<BoneType>& link : links) {
        joints.push_back({link.mode,
                          {link.limit[0], link.limit[1], link.limit[2]},
                          {link.direction[0], link.direction[1], link.direction[2]},
                          link.bone->WorldMatrix(),
                          link.bone->localRotation,
                          link.bone->localPosition});
    }
    for (const ChainRotation& turn : SolveChainRotations(step, joints, base, target, order, offset)) {
        links[turn.link].bone->SetRotation(turn.rotation, false);
    }
}
