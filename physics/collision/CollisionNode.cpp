/*
 * Builds, frees and rebinds trees of collision nodes that mirror a bone tree. AddChild and
 * BuildChildren call each other down the bones, so one call on a root node builds everything below
 * it. The first mesh that fails stops the whole walk.
 */
#include "physics/collision/CollisionNode.h"

#include "model/Bone.h"
#include "physics/collision/BlockPool.h"

bool CollisionNode::AddChild(CollisionNode* node, Bone* bone, const std::string& name, float modelId) {
    CollisionNode* child = AllocCollisionNode();
    // Linked before the build, so that FreeTree on the parent also reaches a child whose build
    // failed.
    node->children.push_back(child);
    child->parent = node;
    child->frame = bone;
    return child->InitFromMesh(bone->mesh, &name, false, modelId) && BuildChildren(child, name, modelId);
}

bool CollisionNode::BuildChildren(CollisionNode* node, const std::string& name, float modelId) {
    for (Bone* bone : node->frame->children) {
        if (!AddChild(node, bone, name, modelId)) {
            return false;
        }
    }
    return true;
}

void CollisionNode::FreeTree(CollisionNode* node) {
    if (!node) {
        return;
    }
    for (CollisionNode* child : node->children) {
        FreeTree(child);
    }
    FreeCollisionNode(node);
}

bool CollisionNode::RebindFrames(Bone* bone, CollisionNode* node) {
    if (bone->children.size() != node->children.size()) {
        return false;
    }
    // A mismatch found deeper down leaves the nodes already visited on their new frames.
    node->frame = bone;
    for (std::size_t i = 0; i < node->children.size(); ++i) {
        if (!RebindFrames(bone->children[i], node->children[i])) {
            return false;
        }
    }
    return true;
}

void DestroyCollisionTree(CollisionNode* node) { CollisionNode::FreeTree(node); }
