#pragma once

#include "core/Matrix3.h"
#include "core/Matrix4.h"
#include "core/Quaternion.h"
#include "core/Vec3.h"
#include "model/Mesh.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// One node of a model's tree: a local transform relative to its parent, a rest pose, and the mesh it
// draws. Bones live in the BonePool (NewBone, FreeBone); a parent owns the children attached with
// freeWithParent set and frees them with itself, borrowed children (a weapon in a hand) are only
// unlinked. World matrices are cached and rebuilt along dirty paths on the next read.
class Bone {
public:
    Bone() = default;
    // Unlinks the bone from its parent, frees its owned children and unparents borrowed ones.
    ~Bone();
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    // The parent's world matrix times the local one, cached until the bone is marked dirty.
    Matrix4 WorldMatrix();
    Matrix4 LocalMatrix() const;  // localRotation with localPosition in elements 3, 7 and 11
    Matrix4 RestMatrix() const;   // the same from the rest pose

    // Each marks the bone's subtree dirty; with alsoRest the rest pose takes the value too.
    void SetPosition(Vec3 position, bool alsoRest);
    void SetRotation(const Matrix3& rotation, bool alsoRest);
    // Rotation from the upper-left 3x3 as stored, position from elements 3, 7 and 11.
    void SetTransform(const Matrix4& transform, bool alsoRest);

    void SetVisible(bool flag);  // the bone and all descendants
    void MarkDirty();            // the bone and all descendants

    // Links the bone under newParent (callers detach it first). keepWorld keeps its world transform,
    // else useRest makes its rest transform its world transform, else the local transform stays.
    void Attach(Bone* newParent, bool ownedByParent, bool keepWorld, bool useRest);
    // Appends an owned child.
    void AddChild(Bone* child);
    // Unlinks the bone from its parent (keepWorld: its world transform becomes its local one).
    Bone* Detach(bool keepWorld);

    // Appends every descendant, each child after its own subtree; not the bone itself.
    void CollectDescendants(std::vector<Bone*>& out);
    // Depth first, children in order, exact names.
    Bone* FindChild(const std::string& childName);
    // Deep copy of the source subtree (owned children only); meshes are shared.
    void CopyFrom(const Bone& source);
    // Children first when recursive; then this bone's mesh, when visible or forced.
    void Draw(bool recursive, bool force);

    std::string name;
    uint32_t id = 0;
    Mesh mesh;
    uint8_t freeWithParent = 1;
    std::atomic<uint8_t> visible{1};  // written by the visibility thread
    uint8_t hidden = 0;
    Matrix4 worldMatrix = Matrix4::Identity();
    uint8_t dirty = 0;
    Bone* parent = nullptr;
    Vec3 localPosition = {0, 0, 0};
    Matrix3 localRotation = Matrix3::Identity();
    Matrix3 restRotation = Matrix3::Identity();
    Quaternion restOrientation = {1, 0, 0, 0};
    Vec3 restPosition = {0, 0, 0};
    std::vector<Bone*> children;
    // Changes whenever a bone is linked or unlinked anywhere below this one, so that what was found
    // in the tree by name can be trusted while it stays the same.
    uint32_t treeStamp = 0;

private:
    void MarkChildrenDirty();
    void StampTreeChanged();
    void RemoveChild(Bone* child);
    // Empties the child list: owned children go back to the pool, borrowed ones lose their parent.
    void ReleaseChildren();
};

// Told of every bone just before it is destroyed, so that what follows a bone from a higher floor
// (an effect stuck to it) can let go in time; null for none. Set on the main thread.
using BoneGoneObserver = void (*)(const Bone* bone);
void SetBoneGoneObserver(BoneGoneObserver observer);
