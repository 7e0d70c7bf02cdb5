#pragma once

#include "core/Matrix4.h"

class Bone;

// The bone's world matrix from the local transforms up its parent chain, reading no cache, so that
// a worker thread never writes the bones' lazily kept matrices.
Matrix4 BonePoseMatrix(const Bone& bone);
