/*
 * Composes a bone's world matrix by multiplying ancestors' local matrices on the left, parent
 * first.
 */
#include "scene/BonePose.h"

#include "model/Bone.h"

Matrix4 BonePoseMatrix(const Bone& bone) {
    Matrix4 pose = bone.LocalMatrix();
    for (const Bone* parent = bone.parent; parent; parent = parent->parent) {
        pose = Matrix4::Multiply(parent->LocalMatrix(), pose);
    }
    return pose;
}
