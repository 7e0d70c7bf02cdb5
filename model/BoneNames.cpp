/*
 * Translates between bone names and indices through one table whose order is the numbering, so
 * moving an entry renumbers that bone.
 */
#include "model/BoneNames.h"

namespace {

constexpr const char* SoldierBoneNames[SoldierBoneCount] = {"Head",      "Chest",     "Hip",       "RUpperArm",
                                                            "RLowerArm", "LUpperArm", "LLowerArm", "RUpperLeg",
                                                            "RLowerLeg", "LUpperLeg", "LLowerLeg"};

}  // namespace

int BoneIndexFromName(const std::string& name) {
    for (int i = 0; i < SoldierBoneCount; ++i) {
        if (name == SoldierBoneNames[i]) {
            return i;
        }
    }
    // Same result as for "Head", so a caller cannot tell the two apart.
    return 0;
}

const char* BoneNameFromIndex(int index) {
    return index >= 0 && index < SoldierBoneCount ? SoldierBoneNames[index] : SoldierBoneNames[0];
}
