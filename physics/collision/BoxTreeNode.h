#pragma once

#include "core/IndexedTriangles.h"
#include "core/OrientedBox.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

// A node of an oriented-box tree over a shape's hull triangles. The shared tree of a collision
// record holds model-space boxes; every shape keeps a world copy whose nodes link to the shared
// node at the same place and are brought to world space on demand, each at most once per matrix of
// its shape.
struct BoxTreeNode {
    Vec3 centre = {0.0f, 0.0f, 0.0f};
    Vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    Vec3 halfLengths = {0.0f, 0.0f, 0.0f};
    std::vector<int32_t> triangles;  // offsets into the hull indices, 3 per triangle number
    std::vector<int32_t> vertices;   // hull vertices used by the triangles, ascending, no repeats
    std::vector<BoxTreeNode*> children;
    BoxTreeNode* parent = nullptr;
    // The shape's matrix count when the box, and the hull vertices the node lists, were last brought
    // to world space: a new matrix makes every node stale without visiting the tree.
    uint64_t boxStamp = 0;
    uint64_t hullStamp = 0;
    BoxTreeNode* shared = nullptr;

    OrientedBox Box() const;
    void SetBox(const OrientedBox& box);

    // A new pool node with the box and lists, appended to the children.
    BoxTreeNode* AddChild(const OrientedBox& box, const std::vector<int32_t>& triangleList,
                          const std::vector<int32_t>& vertexList);
    // Deep copies of the other node's children (boxes, lists, shared links) appended here.
    void CopyChildren(const BoxTreeNode& from);
    // This node takes the other's box, lists and shared link, and copies of its children.
    void Assign(const BoxTreeNode& from);
    // Walks both trees by child index, linking each world node to its shared one and marking it
    // never transformed.
    static void LinkShared(BoxTreeNode* world, BoxTreeNode* sharedNode);
    // The vertex list from the listed triangles: sorted, without repeats.
    void BuildVertexList(const IndexedTriangles& hull);
    // Empties the lists and forgets the children (they are not freed).
    void Clear();
};

// A deep copy of a tree in new pool nodes; null for null.
BoxTreeNode* CopyBoxTree(const BoxTreeNode* from);
