/*
 * Builds random trees and keeps each one's model, collision sphere and body at the same place.
 * LoadTemplates must run before trees are made if they are to have branches, since the constructor
 * hands the growing to GrowBranches, which copies the shared template mesh. Later a move can come
 * from SetPosition or SetMatrix, which write every copy of the position, or from the physics
 * through the body, which Update notices and passes to SetPosition. Visibility combines two flags,
 * culled and showMesh, in ApplyVisibility.
 */
#include "world/Tree.h"

#include "core/FileUtil.h"
#include "core/MathConstants.h"
#include "core/Random.h"
#include "model/Bone.h"
#include "model/Mesh.h"
#include "model/MeshChunk.h"
#include "world/Placement.h"

#include <cmath>
#include <string>

Mesh* TreeTemplate = nullptr;

namespace {

constexpr float kMaxTilt = Pi / 8.0f;
constexpr float kTrunkHeight = 9.0f;
constexpr float kTreeMass = 3000.0f;
// Trees are grown at random, so their collision files match whatever model they were made for.
constexpr float kNoModelId = 0.0f;
constexpr float kBurnWrap = 0.3f;
constexpr float kFollowTolerance = 1e-5f;

bool IsEven(int value) { return value % 2 == 0; }

// The bone that carries a part model's mesh: the first one under its root; null when there is none.
Bone* PartBone(Model& model) {
    Bone* root = model.Root();
    return root && !root->children.empty() ? root->children.front() : nullptr;
}

}  // namespace

void Tree::LoadTemplates() {
    FreeTemplates();
    TreeTemplate = new Mesh;
    Model branch;
    Model leaves;
    if (!branch.Load("data\\models\\trees\\branch0.mbm", true, false, true) ||
        !leaves.Load("data\\models\\trees\\leaves0.mbm", true, false, true)) {
        // The mesh was created above, so after a failed load TreeTemplate is not null but has
        // received no chunks.
        return;
    }
    const Bone* branchBone = PartBone(branch);
    const Bone* leavesBone = PartBone(leaves);
    if (!branchBone || !leavesBone || !branchBone->mesh.Data() || !leavesBone->mesh.Data()) {
        return;
    }
    const MeshData& branchMesh = *branchBone->mesh.Data();
    MeshData& shared = *TreeTemplate->Data();
    shared.chunks = branchMesh.chunks;
    shared.chunks.insert(shared.chunks.end(), leavesBone->mesh.Data()->chunks.begin(),
                         leavesBone->mesh.Data()->chunks.end());
    shared.collisionIndices = branchMesh.collisionIndices;
    shared.collisionPoints = branchMesh.collisionPoints;
}

void Tree::FreeTemplates() {
    delete TreeTemplate;
    TreeTemplate = nullptr;
}

Tree::Tree() {
    Model trunkModel;
    const std::string trunkPath =
        std::string("data\\models\\trees\\trunk0") + (IsEven(GameRandom()) ? "b" : "a") + ".mbm";
    if (!trunkModel.Load(trunkPath, true, false, true) || !PartBone(trunkModel)) {
        return;
    }
    // The tree gets a root of its own because trunkModel is local to the constructor; only the
    // mesh of its part bone is taken over.
    model.CreateEmpty(true);

    const float r1 = RandomFloat();
    const float r2 = RandomFloat();
    const float r3 = RandomFloat();
    const float r4 = RandomFloat();
    // A difference of two products can lean the trunk either way. With products 0.5 and 0.25, t is
    // a quarter of kMaxTilt, about 5.6 degrees.
    const float t = (r4 * r1 - r3 * r2) * kMaxTilt;
    const float ct = std::cos(t);
    const float st = std::sin(t);
    // One draw picks the plane of the tilt, x-z or y-z; the spin about z is combined with it below
    // to vary the direction further.
    const Matrix3 tilt =
        IsEven(GameRandom()) ? Matrix3{{ct, 0, -st, 0, 1, 0, st, 0, ct}} : Matrix3{{1, 0, 0, 0, ct, st, 0, -st, ct}};
    const float s = RandomFloat() * 2.0f * Pi;
    const Matrix3 spin = {{std::cos(s), std::sin(s), 0, -std::sin(s), std::cos(s), 0, 0, 0, 1}};
    const Matrix4 rotation = Matrix4::FromMatrix3(Matrix3::Multiply(tilt, spin));

    Bone* trunk = AddTreePart(model.Root(), PartBone(trunkModel)->mesh, rotation, "trunk");
    // Without a template the trunk gets no collision handle, and the body keeps its default mass
    // of 1.
    if (TreeTemplate) {
        const Matrix4 base = Matrix4::Multiply(PlacedMatrix(Matrix3::Identity(), {0, 0, kTrunkHeight}), rotation);
        // Five branches on the first level, each sure to grow on since level 0 is below 1, then
        // one or two on each of them: 10 to 15 in all. The second level ends the growth, as only
        // two levels are asked for.
        GrowBranches(trunk, base, 5, 1, 2, 0.4f, 1, 2, -1);
        // Each trunk variant keeps its own collision files: a shared name would hand one variant's
        // sphere and boxes to the other.
        collision.Attach(model, "tree_" + StripExtension(GetFileName(trunkPath)), &kNoModelId);
        body.StopMotion();
        body.mass = kTreeMass;
    }
}

Tree::~Tree() {
    collision.Detach();
    model.Release();
}

void Tree::SetPosition(Vec3 p) {
    position = p;
    if (Bone* root = model.Root()) {
        root->SetPosition(p, false);
    }
    collision.UpdateSphere();
    // The body must be written too, or the next Update would find a difference and pull the tree
    // back to the body's old place.
    body.position = p;
}

Matrix4 Tree::GetMatrix() { return RootWorldMatrix(model, position); }

void Tree::SetMatrix(const Matrix4& m) {
    if (Bone* root = model.Root()) {
        root->SetTransform(m, false);
        // The position is read back from the root, so that it matches what the bone now holds.
        position = root->localPosition;
    } else {
        position = m.Translation();
    }
    collision.UpdateSphere();
    body.position = position;
}

void Tree::Update(float dt) {
    if (burning) {
        burnTimer += dt;
        if (burnTimer > kBurnWrap) {
            // Subtracting instead of zeroing keeps the overshoot: 0.29 plus a step of 0.02 wraps
            // to 0.01.
            burnTimer -= kBurnWrap;
        }
    }
    const Vec3 d = Vec3::Sub(position, body.position);
    if (std::fabs(d.x) > kFollowTolerance || std::fabs(d.y) > kFollowTolerance || std::fabs(d.z) > kFollowTolerance) {
        SetPosition(body.position);
    }
}

void Tree::SetMeshVisible(bool flag) {
    showMesh = flag ? 1 : 0;
    ApplyVisibility();
}

void Tree::ApplyVisibility() {
    Bone* root = model.Root();
    if (!root) {
        return;
    }
    // The visibility thread may change culled at any moment, so it is read once and the same
    // answer serves both the comparison and the call.
    const bool shown = !culled && showMesh;
    if (root->visible != shown) {
        root->SetVisible(shown);
    }
}
