#pragma once

#include "core/IndexedTriangles.h"
#include "core/OrientedBox.h"

struct BoxTreeNode;

// A node with fewer triangle-list entries than this is a leaf.
constexpr int MinSplitEntries = 20;
// The candidate planes of a split lie at (k + 5) / 120 of the box length, k = 0 .. 109.
constexpr int SplitSteps = 120;
constexpr int SplitCandidates = 110;
// A split is taken only at a cost at most this.
constexpr float MaxSplitCost = 0.25f;

// For each candidate plane along one axis of a node: its triangles in front or cut, and behind or cut.
struct SplitCounts {
    int front[SplitCandidates] = {};
    int behind[SplitCandidates] = {};
};
void CountSides(const IndexedTriangles& hull, const BoxTreeNode& node, int axis, SplitCounts& counts);

// The box over every hull vertex along the model's x, y and z axes.
void FitBox(const IndexedTriangles& hull, OrientedBox& box);
// The weighted imbalance and the share of triangles listed twice of a split of entries triangles.
float SplitCost(int entries, int front, int behind);
// Splits the node along one of its axes into two new pool nodes (parent: the node); false, with
// nothing made, when the node has too few entries or no candidate is acceptable.
bool SplitBoxNode(const IndexedTriangles& hull, BoxTreeNode* node, int axis, BoxTreeNode*& lower, BoxTreeNode*& upper);
// Splits the node along its longest, then its middle, then its shortest axis, and recurses into
// the children: every node ends with 0, 2, 4, 6 or 8 children.
void BuildBoxTree(const IndexedTriangles& hull, BoxTreeNode* node);
