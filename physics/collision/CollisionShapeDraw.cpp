/*
 * Draws a shape's world hull, leaf triangles, sphere and box for debugging. Triangles go through
 * DrawNormalTriangle after one BeginNormalTriangles per batch, while the sphere and box use the
 * shared debug views. Nothing is transformed on the way, so the picture shows the matrix the hull
 * and boxes were last brought to.
 */
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/CollisionDebugViews.h"
#include "physics/collision/CollisionShape.h"
#include "render/NormalTriangleDraw.h"

namespace {

void DrawHullTriangle(const IndexedTriangles& hull, int triangle, bool showNormals) {
    DrawNormalTriangle(hull.Vertex(triangle, 0), hull.Vertex(triangle, 1), hull.Vertex(triangle, 2),
                       hull.normals[static_cast<std::size_t>(triangle)], 0.0f, showNormals);
}

void DrawNodeTriangles(const IndexedTriangles& hull, const BoxTreeNode& node, bool showNormals) {
    for (int32_t offset : node.triangles) {
        // The offsets count indices, three per triangle: 0, 3 and 6 become triangles 0, 1 and 2.
        DrawHullTriangle(hull, offset / 3, showNormals);
    }
}

void DrawLeaves(const IndexedTriangles& hull, const BoxTreeNode& node, bool showNormals) {
    // Only a leaf draws its list; an inner node just passes the call down.
    if (node.children.empty()) {
        DrawNodeTriangles(hull, node, showNormals);
    }
    for (const BoxTreeNode* child : node.children) {
        DrawLeaves(hull, *child, showNormals);
    }
}

}  // namespace

void CollisionShape::DrawHull(bool showNormals) const {
    BeginNormalTriangles();
    for (int k = 0; k < hull.TriangleCount(); ++k) {
        DrawHullTriangle(hull, k, showNormals);
    }
}

void CollisionShape::DrawTriangles(const BoxTreeNode& node, bool showNormals) const {
    BeginNormalTriangles();
    DrawNodeTriangles(hull, node, showNormals);
}

void CollisionShape::DrawLeafTriangles(bool showNormals) const {
    if (!boxRoot) {
        return;
    }
    BeginNormalTriangles();
    DrawLeaves(hull, *boxRoot, showNormals);
}

void CollisionShape::DrawSphere() const {
    if (!valid) {
        return;
    }
    const float colour[4] = {0.0f, 0.0f, 0.0f, 0.4f};
    DrawDebugSphere(centre, radius, colour);
}

void CollisionShape::DrawBox() const {
    if (!valid || !boxRoot) {
        return;
    }
    const float colour[4] = {1.0f, 0.0f, 1.0f, 0.4f};
    const Matrix3 axes = Matrix3::FromColumns(boxRoot->axes[0], boxRoot->axes[1], boxRoot->axes[2]);
    // Box nodes store half lengths but the unit cube is scaled by whole edges, so a half length of
    // 1.5 becomes 3.
    DrawDebugBox(boxRoot->centre, axes, boxRoot->halfLengths * 2.0f, colour);
}
