/*
 * Builds, copies and links the nodes of box trees. Nodes come from the global box pool and hold
 * their children as plain pointers, so a copied tree takes a new pool node for each source node.
 * CopyChildren and Assign call each other to walk down the source, and LinkShared then walks two
 * trees in step to tie them together.
 */
#include "physics/collision/BoxTreeNode.h"

#include "physics/collision/BlockPool.h"

#include <algorithm>

OrientedBox BoxTreeNode::Box() const {
    return {centre, {axes[0], axes[1], axes[2]}, {halfLengths.x, halfLengths.y, halfLengths.z}};
}

void BoxTreeNode::SetBox(const OrientedBox& box) {
    centre = box.center;
    for (int i = 0; i < 3; ++i) {
        axes[i] = box.axis[i];
    }
    halfLengths = {box.halfExtent[0], box.halfExtent[1], box.halfExtent[2]};
}

BoxTreeNode* BoxTreeNode::AddChild(const OrientedBox& box, const std::vector<int32_t>& triangleList,
                                   const std::vector<int32_t>& vertexList) {
    BoxTreeNode* child = AllocBoxNode();
    child->SetBox(box);
    child->triangles = triangleList;
    child->vertices = vertexList;
    child->parent = this;
    children.push_back(child);
    return child;
}

// Assign leaves the parent alone, so it is set here for each copy. The source must be another
// node, because its child list is walked while this one grows.
void BoxTreeNode::CopyChildren(const BoxTreeNode& from) {
    for (const BoxTreeNode* source : from.children) {
        BoxTreeNode* child = AllocBoxNode();
        child->Assign(*source);
        child->parent = this;
        children.push_back(child);
    }
}

// Copied children are added after those already here. The parent and both stamps keep their
// values.
void BoxTreeNode::Assign(const BoxTreeNode& from) {
    centre = from.centre;
    for (int i = 0; i < 3; ++i) {
        axes[i] = from.axes[i];
    }
    halfLengths = from.halfLengths;
    triangles = from.triangles;
    vertices = from.vertices;
    shared = from.shared;
    CopyChildren(from);
}

void BoxTreeNode::LinkShared(BoxTreeNode* world, BoxTreeNode* sharedNode) {
    if (!world || !sharedNode) {
        return;
    }
    world->shared = sharedNode;
    world->boxStamp = 0;
    world->hullStamp = 0;
    // Where the child counts differ, the surplus world children keep the links and stamps they
    // had.
    const std::size_t count = std::min(world->children.size(), sharedNode->children.size());
    for (std::size_t i = 0; i < count; ++i) {
        LinkShared(world->children[i], sharedNode->children[i]);
    }
}

void BoxTreeNode::BuildVertexList(const IndexedTriangles& hull) {
    vertices.clear();
    vertices.reserve(triangles.size() * 3);
    for (int32_t offset : triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            vertices.push_back(hull.indices[static_cast<std::size_t>(offset + corner)]);
        }
    }
    // Sorting comes first because unique drops only neighbouring repeats: corners 0 1 2 and 2 1 3
    // sort to 0 1 1 2 2 3 and end as 0 1 2 3.
    std::sort(vertices.begin(), vertices.end());
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
}

void BoxTreeNode::Clear() {
    triangles.clear();
    vertices.clear();
    children.clear();
}

BoxTreeNode* CopyBoxTree(const BoxTreeNode* from) {
    if (!from) {
        return nullptr;
    }
    BoxTreeNode* copy = AllocBoxNode();
    copy->Assign(*from);
    return copy;
}
