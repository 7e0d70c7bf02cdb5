#include "physics/collision/ModelCollision.h"

namespace {

void DrawNodeHulls(const CollisionNode& node, bool showNormals) {
    for (const CollisionNode* child : node.children) {
        DrawNodeHulls(*child, showNormals);
    }
    node.DrawHull(showNormals);
}

}  // namespace

void ModelCollision::DrawHulls(bool showNormals) const {
    if (root) {
        DrawNodeHulls(*root, showNormals);
    }
}
