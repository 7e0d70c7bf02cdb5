#pragma once

#include "physics/collision/CollisionShape.h"

#include <string>
#include <vector>

class Bone;

// One node of a model's collision tree: the shape of its frame's mesh, its parent and its children
// in the order of the frame's children. Nodes are blocks of the node pool; freeing one does not
// free its children.
struct CollisionNode : CollisionShape {
    CollisionNode* parent = nullptr;
    Bone* frame = nullptr;
    std::vector<CollisionNode*> children;

    // A new child of the node for the frame, with its shape and its own children built; false when a
    // frame below has no usable mesh (what was built stays linked for the caller to free).
    static bool AddChild(CollisionNode* node, Bone* bone, const std::string& name, float modelId);
    static bool BuildChildren(CollisionNode* node, const std::string& name, float modelId);
    // Children first, then the node, back to the pool.
    static void FreeTree(CollisionNode* node);
    // Gives every node the frame at the same place in the bone tree; false where the child counts
    // differ.
    static bool RebindFrames(Bone* bone, CollisionNode* node);
};

// Frees a detached subtree.
void DestroyCollisionTree(CollisionNode* node);
