/*
 * Keeps a tree of bones linked in both directions, with world matrices computed when they are
 * read. A change of transform or parent marks the subtree dirty, and the next WorldMatrix call
 * climbs through dirty ancestors and caches the results. Linking and unlinking also raise a stamp
 * on the bones up to the root. The freeWithParent flag decides whether a child is freed or merely
 * unlinked when its parent lets it go.
 */
#include "model/Bone.h"

#include "model/BonePool.h"

#include <algorithm>

namespace {

BoneGoneObserver g_boneGone = nullptr;

}  // namespace

void SetBoneGoneObserver(BoneGoneObserver observer) { g_boneGone = observer; }

// The observer runs first, while name, parent and children are still intact. The parent then
// forgets this bone before the children are released, so its list holds no dead pointer.
Bone::~Bone() {
    if (g_boneGone) {
        g_boneGone(this);
    }
    if (parent) {
        parent->RemoveChild(this);
        parent = nullptr;
    }
    ReleaseChildren();
}

void Bone::ReleaseChildren() {
    // Borrowed children are not freed, but they lose their parent as well.
    const std::vector<Bone*> dropped = std::move(children);
    children.clear();
    StampTreeChanged();
    for (Bone* child : dropped) {
        child->parent = nullptr;
        if (child->freeWithParent) {
            FreeBone(child);
        }
    }
}

// A clean bone returns its cached matrix without looking at its parent, so whatever moves an
// ancestor must mark this bone dirty.
Matrix4 Bone::WorldMatrix() {
    if (dirty) {
        dirty = 0;
        worldMatrix = LocalMatrix();
        if (parent) {
            worldMatrix = Matrix4::Multiply(parent->WorldMatrix(), worldMatrix);
        }
    }
    return worldMatrix;
}

Matrix4 Bone::LocalMatrix() const { return Matrix4::FromRotationAndTranslation(localRotation, localPosition); }

Matrix4 Bone::RestMatrix() const { return Matrix4::FromRotationAndTranslation(restRotation, restPosition); }

void Bone::SetPosition(Vec3 position, bool alsoRest) {
    MarkDirty();
    localPosition = position;
    if (alsoRest) {
        restPosition = position;
    }
}

void Bone::SetRotation(const Matrix3& rotation, bool alsoRest) {
    MarkDirty();
    localRotation = rotation;
    if (alsoRest) {
        restRotation = rotation;
        // Kept in step with restRotation, as both describe the same rest pose.
        restOrientation = Quaternion::FromMatrix3(rotation);
    }
}

void Bone::SetTransform(const Matrix4& transform, bool alsoRest) {
    SetRotation(Matrix3::FromMatrix4(transform), alsoRest);
    SetPosition(transform.Translation(), alsoRest);
}

void Bone::SetVisible(bool flag) {
    visible = flag ? 1 : 0;
    for (Bone* child : children) {
        child->SetVisible(flag);
    }
}

void Bone::MarkDirty() {
    // Every descendant of a dirty bone is dirty: a bone only becomes clean in WorldMatrix, which
    // cleans its ancestors with it, and every link or unlink marks the moved subtree.
    if (dirty) {
        return;
    }
    dirty = 1;
    MarkChildrenDirty();
}

void Bone::MarkChildrenDirty() {
    for (Bone* child : children) {
        child->MarkDirty();
    }
}

// The new local transform is the inverse of the parent's world times the wanted one: without
// rotation, a parent at x = 10 and a bone at x = 12 give a local x of 2. It is worked out before
// the link is made, and newParent must not be null.
void Bone::Attach(Bone* newParent, bool ownedByParent, bool keepWorld, bool useRest) {
    if (keepWorld) {
        SetTransform(Matrix4::Multiply(Matrix4::Inverse(newParent->WorldMatrix()), WorldMatrix()), false);
    } else if (useRest) {
        SetTransform(Matrix4::Multiply(Matrix4::Inverse(newParent->WorldMatrix()), RestMatrix()), false);
    }
    newParent->children.push_back(this);
    newParent->StampTreeChanged();
    parent = newParent;
    freeWithParent = ownedByParent ? 1 : 0;
    // Set directly, because MarkDirty stops at a bone that is already dirty; this way the children
    // are visited in either case.
    dirty = 1;
    MarkChildrenDirty();
}

// The local transform stays and now counts from this bone. The child must have no other parent,
// since an earlier parent's list is not updated here.
void Bone::AddChild(Bone* child) {
    children.push_back(child);
    StampTreeChanged();
    child->parent = this;
    child->freeWithParent = 1;
    child->dirty = 1;
    child->MarkChildrenDirty();
}

Bone* Bone::Detach(bool keepWorld) {
    if (!parent) {
        return this;
    }
    if (keepWorld) {
        // Has to come before the unlinking: WorldMatrix still needs the parent to include its
        // transform.
        SetTransform(WorldMatrix(), false);
    }
    parent->RemoveChild(this);
    freeWithParent = 1;
    dirty = 1;
    parent = nullptr;
    MarkChildrenDirty();
    return this;
}

void Bone::RemoveChild(Bone* child) {
    const auto found = std::find(children.begin(), children.end(), child);
    if (found != children.end()) {
        children.erase(found);
        StampTreeChanged();
    }
}

// Climbs to the root, so a search result kept for any ancestor can be seen to be out of date.
void Bone::StampTreeChanged() {
    for (Bone* bone = this; bone; bone = bone->parent) {
        ++bone->treeStamp;
    }
}

void Bone::CollectDescendants(std::vector<Bone*>& out) {
    for (Bone* child : children) {
        child->CollectDescendants(out);
        out.push_back(child);
    }
}

Bone* Bone::FindChild(const std::string& childName) {
    for (Bone* child : children) {
        if (child->name == childName) {
            return child;
        }
        if (!child->children.empty()) {
            if (Bone* found = child->FindChild(childName)) {
                return found;
            }
        }
    }
    return nullptr;
}

void Bone::CopyFrom(const Bone& source) {
    worldMatrix = source.worldMatrix;
    dirty = source.dirty;
    parent = nullptr;
    localPosition = source.localPosition;
    restPosition = source.restPosition;
    localRotation = source.localRotation;
    restRotation = source.restRotation;
    restOrientation = source.restOrientation;
    mesh = source.mesh;
    name = source.name;
    visible = source.visible.load();
    hidden = source.hidden;
    id = source.id;
    freeWithParent = 1;
    // Frees the owned children this bone had, so the source must not be this bone or lie below it.
    ReleaseChildren();
    for (const Bone* sourceChild : source.children) {
        if (!sourceChild->freeWithParent) {
            continue;
        }
        Bone* copy = NewBone();
        copy->CopyFrom(*sourceChild);
        // Set after the recursive copy, which clears the parent. The child is added without
        // AddChild, so it keeps the source's cached matrix and dirty flag.
        copy->parent = this;
        children.push_back(copy);
    }
    StampTreeChanged();
}
