/*
 * Draws debug views of a model's collision tree and bounding sphere, the tree views needing only a
 * root and the sphere view an attached model.
 */
#include "physics/collision/CollisionDebugViews.h"
#include "physics/collision/ModelCollision.h"

namespace {

void DrawNodeHulls(CollisionNode& node, bool showNormals) {
    for (CollisionNode* child : node.children) {
        DrawNodeHulls(*child, showNormals);
    }
    // DeferHullUpdate puts off writing the world hull, so it must be brought up to date before it
    // is drawn.
    node.BringHullCurrent();
    node.DrawHull(showNormals);
}

}  // namespace

void ModelCollision::DrawHulls(bool showNormals) {
    if (root) {
        DrawNodeHulls(*root, showNormals);
    }
}

void ModelCollision::DrawBoxes() const {
    if (root) {
        DrawTreeBoxes(*root);
    }
}

void ModelCollision::DrawSphere() const {
    if (!attached) {
        return;
    }
    const float colour[4] = {1.0f, 1.0f, 0.0f, 0.4f};
    DrawDebugSphere(centre, radius, colour);
}

void ModelCollision::DrawNodeSpheres() const {
    if (root) {
        DrawTreeSpheres(*root);
    }
}
