/*
 * Builds a tree of collision nodes over a model's bone frames, keeps a bounding sphere beside it,
 * and moves both to the current pose. Attach drops an earlier tree, builds the nodes, loads the
 * sphere and then places it in the world. A copy is built over the source's frames and stays
 * marked until Rebind moves it to its own. Transforms must be refreshed before boxes or hulls,
 * which depend on them.
 */
#include "physics/collision/ModelCollision.h"

#include "model/Bone.h"
#include "model/Model.h"
#include "physics/collision/BlockPool.h"
#include "physics/collision/CollisionData.h"
#include "physics/collision/CollisionPaths.h"

#include <algorithm>

namespace {

// Tests a parent before its children and stops at the first match, so of two frames with the same
// name the one met first in that order is returned.
template <typename Match>
CollisionNode* FindPreorder(CollisionNode* node, Match match) {
    if (!node) {
        return nullptr;
    }
    if (match(node)) {
        return node;
    }
    for (CollisionNode* child : node->children) {
        if (CollisionNode* found = FindPreorder(child, match)) {
            return found;
        }
    }
    return nullptr;
}

template <typename Visit>
void VisitPreorder(CollisionNode* node, Visit visit) {
    if (!node) {
        return;
    }
    visit(node);
    for (CollisionNode* child : node->children) {
        VisitPreorder(child, visit);
    }
}

}  // namespace

ModelCollision::ModelCollision(const ModelCollision& other) {
    if (!other.attached || !other.root || !other.sphereEntry) {
        return;
    }
    const std::string name = CollisionNameFromPath(other.sphereEntry->name);
    if (!BuildTree(other.root->frame, name, 0.0f)) {
        return;
    }
    // The sphere's centre is left in model space here; unlike Attach, a copy is not placed in the
    // world until UpdateSphere runs.
    LoadSphere(name, 0.0f);
    attached = 1;
    copied = 1;
}

bool ModelCollision::BuildTree(Bone* rootFrame, const std::string& name, float modelId) {
    root = AllocCollisionNode();
    root->frame = rootFrame;
    // Only the root may lack a mesh: its shape then stays invalid and is never hit.
    const bool rootBuilt = root->InitFromMesh(rootFrame->mesh, &name, false, modelId);
    // A root without a usable shape passes only if it has child frames, so a bare root over two
    // meshes builds but a bare root alone fails. Either failure frees the nodes made so far.
    if ((!rootBuilt && rootFrame->children.empty()) || !CollisionNode::BuildChildren(root, name, modelId)) {
        CollisionNode::FreeTree(root);
        root = nullptr;
        return false;
    }
    return true;
}

bool ModelCollision::Attach(Model& model, const std::string& name, const float* modelId) {
    // The tree of a model before stands on bones a new load has let go, whether or not it succeeded.
    if (attached) {
        Detach();
    }
    if (!model.Data() || !model.Root()) {
        return false;
    }
    const float id = modelId ? *modelId : model.Data()->RandomID;
    if (!BuildTree(model.Root(), name, id)) {
        return false;
    }
    LoadSphere(name, id);
    // UpdateSphere does nothing while attached is 0, so the flag has to be set first.
    attached = 1;
    UpdateSphere();
    return true;
}

void ModelCollision::Detach() {
    // The flag makes a second call, such as the destructor's, do nothing, so the sphere entry is
    // released only once.
    if (!attached) {
        return;
    }
    ReleaseSphereEntry(sphereEntry);
    sphereEntry = nullptr;
    centre = {0.0f, 0.0f, 0.0f};
    radius = 0.0f;
    attached = 0;
    copied = 0;
    CollisionNode::FreeTree(root);
    root = nullptr;
}

bool ModelCollision::Rebind(Model& model) {
    if (!copied) {
        return true;
    }
    // On failure copied stays set, so a later call tries again instead of reporting success.
    if (!root || !model.Root() || !CollisionNode::RebindFrames(model.Root(), root)) {
        return false;
    }
    copied = 0;
    return true;
}

CollisionNode* ModelCollision::FindNode(const std::string& frameName) const {
    return FindPreorder(root, [&](const CollisionNode* node) { return node->frame && node->frame->name == frameName; });
}

CollisionNode* ModelCollision::FindNodeByFrame(const Bone* bone) const {
    return FindPreorder(root, [&](const CollisionNode* node) { return node->frame == bone; });
}

CollisionNode* ModelCollision::DetachNode(const Bone* bone) {
    CollisionNode* node = FindNodeByFrame(bone);
    if (!node || node == root || !node->parent) {
        return nullptr;
    }
    std::vector<CollisionNode*>& siblings = node->parent->children;
    const auto listed = std::find(siblings.begin(), siblings.end(), node);
    if (listed == siblings.end()) {
        return nullptr;
    }
    // From here the subtree cannot be reached from root, so Detach no longer frees it; the caller
    // holds it until AttachSubtree links it again.
    siblings.erase(listed);
    return node;
}

bool ModelCollision::AttachSubtree(CollisionNode* subtree, const Bone* bone) {
    CollisionNode* node = FindNodeByFrame(bone);
    if (!node || !subtree) {
        return false;
    }
    node->children.push_back(subtree);
    // A later DetachNode takes it out of this node's children, not out of those of the tree it came from.
    subtree->parent = node;
    return true;
}

void ModelCollision::UpdateSphere() {
    if (attached && root && root->frame && sphereEntry) {
        // Starts from the entry's model-space centre, not from the last result, so moves do not
        // add up: centre (0,1,0) under a translation of (5,0,0) gives (5,1,0) however often this
        // runs.
        centre = Matrix4::TransformPoint(root->frame->WorldMatrix(), sphereEntry->centre);
    }
}

void ModelCollision::UpdateTransforms() {
    if (attached) {
        VisitPreorder(root, [](CollisionNode* node) {
            if (node->frame) {
                node->SetTransform(node->frame->WorldMatrix());
            }
        });
    }
}

void ModelCollision::UpdateBoxes() {
    if (attached) {
        VisitPreorder(root, [](CollisionNode* node) { node->UpdateBox(); });
    }
}

void ModelCollision::UpdateHulls() {
    if (attached) {
        VisitPreorder(root, [](CollisionNode* node) { node->DeferHullUpdate(); });
    }
}
