#pragma once

#include <string>

// The bones of the soldier skeleton by index: 0 Head, 1 Chest, 2 Hip, 3 RUpperArm, 4 RLowerArm,
// 5 LUpperArm, 6 LLowerArm, 7 RUpperLeg, 8 RLowerLeg, 9 LUpperLeg, 10 LLowerLeg.
constexpr int SoldierBoneCount = 11;

// Exact comparison; 0 for any other name.
int BoneIndexFromName(const std::string& name);
// "Head" for an index outside 0..10.
const char* BoneNameFromIndex(int index);
