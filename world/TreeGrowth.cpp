/*
 * Grows the branch hierarchy of a tree by recursion. GrowBranches settles how many branches a
 * level gets, gives each a random lean, hangs it with AddTreePart and then calls itself with the
 * new bone as parent. Because each branch is a child bone, the base passed down is relative to its
 * parent. The levels argument stays the same through the recursion while levelsLeft counts down,
 * and the two together tell which level is being grown.
 */
#include "core/ClampToInt.h"
#include "core/MathConstants.h"
#include "core/Random.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "model/Mesh.h"
#include "model/MeshChunk.h"
#include "world/Placement.h"
#include "world/Tree.h"

#include <cmath>

namespace {

constexpr float kLeastLean = 0.35f;
constexpr float kChildAlong = 4.5f;
constexpr float kChildAside = 0.6f;

bool IsOdd(int value) { return value % 2 != 0; }

}  // namespace

Bone* AddTreePart(Bone* parent, Mesh& mesh, const Matrix4& matrix, const char* name) {
    // The name goes into the record before the bone takes its copy of the mesh; a mesh without a
    // record is still hung.
    if (MeshData* record = mesh.Data()) {
        record->name = name;
    }
    Bone* bone = NewBone();
    bone->mesh = mesh;
    parent->AddChild(bone);
    bone->name = name;
    bone->SetTransform(Matrix4::Multiply(bone->LocalMatrix(), matrix), true);
    return bone;
}

void GrowBranches(Bone* parent, const Matrix4& base, int firstCount, int minCount, int maxCount, float continueChance,
                  int guaranteedLevels, int levels, int levelsLeft) {
    if (levelsLeft == -1) {
        levelsLeft = levels;
    }
    // Tested after -1 has been replaced, so a request for 0 levels also grows nothing.
    if (levelsLeft == 0 || !TreeTemplate) {
        return;
    }
    // Drawn even on the first level, where it goes unused; moving it would shift every later
    // random draw.
    const float r = RandomFloat();
    const bool firstLevel = levelsLeft == levels;
    // With counts 1 to 2 and r at 1.0, 1.01 is converted to 1 and the count is 2.
    const int count = firstLevel ? firstCount
                                 : minCount + ClampToInt(r * static_cast<float>(maxCount - minCount) + 0.01f,
                                                         "a tree's branch count");
    if (count < 1) {
        return;
    }
    const int level = levels - levelsLeft;
    for (int i = 0; i < count; ++i) {
        Mesh branchMesh = *TreeTemplate;
        const float v = (0.5f - RandomFloat()) * 0.5f;
        // The fixed lean is added on the side v already points to, so no branch stands closer than
        // 0.35 radians to its base direction. A draw of 0.9 gives v -0.2 and b about -0.98, or 56
        // degrees.
        const float b = v * Pi + (v < 0.0f ? -kLeastLean : kLeastLean);
        const float cb = std::cos(b);
        const float sb = std::sin(b);
        const bool odd = IsOdd(GameRandom());
        Matrix3 lean = odd ? Matrix3{{1, 0, 0, 0, cb, sb, 0, -sb, cb}} : Matrix3{{cb, 0, -sb, 0, 1, 0, sb, 0, cb}};
        if (firstLevel) {
            const float s = RandomFloat() * 2.0f * Pi;
            const Matrix3 spin = {{std::cos(s), std::sin(s), 0, -std::sin(s), std::cos(s), 0, 0, 0, 1}};
            lean = Matrix3::Multiply(lean, spin);
        }
        Bone* branch = AddTreePart(parent, branchMesh, Matrix4::Multiply(base, Matrix4::FromMatrix3(lean)), "branch");
        // A guaranteed level skips the random draw altogether, so changing guaranteedLevels also
        // changes the numbers that later branches get.
        if (level < guaranteedLevels || continueChance >= RandomFloat()) {
            const Matrix4 childBase =
                PlacedMatrix(Matrix3::Identity(), {0.0f, odd ? kChildAside : -kChildAside, kChildAlong});
            GrowBranches(branch, childBase, firstCount, minCount, maxCount, continueChance, guaranteedLevels, levels,
                         levelsLeft - 1);
        }
    }
}
