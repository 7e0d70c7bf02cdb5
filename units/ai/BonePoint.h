#pragma once

#include "core/Vec3.h"
#include "model/Bone.h"

// A bone's place in the world: the translation column of its world matrix.
inline Vec3 BoneWorldPoint(Bone& bone) {
    const Matrix4 m = bone.WorldMatrix();
    return {m.m[3], m.m[7], m.m[11]};
}
