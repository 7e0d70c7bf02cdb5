/*
 * Holds the world-space copy of a mesh's shared collision data and keeps it in step with a moving
 * matrix. InitFromMesh gets the data, SetTransform moves only the sphere and raises
 * transformStamp, and the box and hull functions then transform a piece when its own stamp
 * differs. Transforms start from the model-space data and not from the last world result, so
 * rounding does not build up. Whole-hull updates can wait under their own matrix until the hull is
 * read. Release gives back the shared reference and the shape's own box tree.
 */
#include "physics/collision/CollisionShape.h"

#include "core/Matrix3.h"
#include "model/Mesh.h"
#include "physics/collision/BlockPool.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/CollisionData.h"

#include <cmath>

namespace {

// Measured against the last matrix taken, so slow drift still counts: steps of 0.000004 in one
// element are skipped twice and taken at the third, 0.000012 away.
constexpr float kUnmovedTolerance = 0.00001f;

void TransformBox(const Matrix4& matrix, uint64_t stamp, BoxTreeNode* node) {
    const BoxTreeNode* model = node->shared;
    const Matrix3 rotation = Matrix3::FromMatrix4(matrix);
    node->centre = Matrix4::TransformPoint(matrix, model->centre);
    for (int i = 0; i < 3; ++i) {
        node->axes[i] = Matrix3::Transform(rotation, model->axes[i]);
    }
    node->boxStamp = stamp;
}

}  // namespace

bool MatricesNearlyEqual(const Matrix4& a, const Matrix4& b, float eps) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > eps) {
            return false;
        }
    }
    return true;
}

CollisionShape::CollisionShape(const CollisionShape& other) {
    *this = other;
    originCode = CopyConstructed;
}

CollisionShape& CollisionShape::operator=(const CollisionShape& other) {
    // Without this, Release would empty the source before it is copied.
    if (this == &other) {
        return *this;
    }
    // When both shapes share one record, the source's own reference keeps it alive through this
    // release.
    Release();
    if (!other.valid) {
        valid = 0;
        return *this;
    }
    centre = other.centre;
    radius = other.radius;
    boxRoot = CopyBoxTree(other.boxRoot);
    hull = other.hull;
    matrix = other.matrix;
    data = other.data;
    // The copied nodes carry no stamps, so none is current for any matrix count.
    valid = other.valid;
    hullCurrent = false;
    // The copied hull still waits for the source's deferred update, if any.
    hullDeferred = other.hullDeferred;
    deferredHullMatrix = other.deferredHullMatrix;
    ++data->referenceCount;
    originCode = Assigned;
    return *this;
}

CollisionShape::~CollisionShape() { Release(); }

bool CollisionShape::InitFromMesh(const Mesh& mesh, const std::string* name, bool rootOnly, float modelId) {
    // This refusal comes before the release, so the shape keeps what it had; a failed Load below
    // comes after it.
    if (mesh.ChunkCount() == 0) {
        return false;
    }
    if (valid) {
        Release();
    }
    if (!Load(mesh, name, rootOnly, modelId)) {
        return false;
    }
    valid = 1;
    matrix = Matrix4::Identity();
    hullCurrent = false;
    hullDeferred = false;
    // TransformBox reads its model-space source through this link, so it must be set before the
    // first box update.
    BoxTreeNode::LinkShared(boxRoot, data->boxRoot);
    originCode = BuiltFromMesh;
    return true;
}

void CollisionShape::Release() {
    // An invalid shape holds no reference, so only a valid one gives one back.
    if (valid) {
        ReleaseCollisionData(data);
    }
    data = nullptr;
    valid = 0;
    hull.Clear();
    centre = {0.0f, 0.0f, 0.0f};
    radius = 0.0f;
    FreeBoxTree(boxRoot);
    boxRoot = nullptr;
    matrix = Matrix4::Identity();
    hullCurrent = false;
    hullDeferred = false;
}

void CollisionShape::SetTransform(const Matrix4& transform) {
    if (MatricesNearlyEqual(transform, matrix, kUnmovedTolerance) || !valid) {
        return;
    }
    ++transformStamp;
    matrix = transform;
    // A deferred update is left waiting with its old matrix; only a new request replaces it.
    hullCurrent = false;
    centre = Matrix4::TransformPoint(matrix, data->centre);
}

void CollisionShape::UpdateBox() {
    if (valid && boxRoot && boxRoot->boxStamp != transformStamp) {
        TransformBox(matrix, transformStamp, boxRoot);
    }
}

void CollisionShape::TransformChildren(BoxTreeNode* node) {
    for (BoxTreeNode* child : node->children) {
        if (!valid || child->boxStamp == transformStamp) {
            return;
        }
        TransformBox(matrix, transformStamp, child);
    }
}

void CollisionShape::TransformNodeHull(BoxTreeNode* node) {
    // Must come first: a deferred whole-hull update carried out later would overwrite these
    // vertices with those of an older matrix.
    BringHullCurrent();
    if (!valid || node->hullStamp == transformStamp) {
        return;
    }
    const IndexedTriangles& model = data->hull;
    const Matrix3 rotation = Matrix3::FromMatrix4(matrix);
    for (int32_t v : node->vertices) {
        hull.vertices[static_cast<std::size_t>(v)] =
            Matrix4::TransformPoint(matrix, model.vertices[static_cast<std::size_t>(v)]);
    }
    for (int32_t offset : node->triangles) {
        // The list holds index offsets in steps of three, so offset 12 is triangle 4.
        const std::size_t k = static_cast<std::size_t>(offset / 3);
        hull.normals[k] = Matrix3::Transform(rotation, model.normals[k]);
    }
    node->hullStamp = transformStamp;
}

void CollisionShape::UpdateHull() {
    DeferHullUpdate();
    BringHullCurrent();
}

void CollisionShape::DeferHullUpdate() {
    if (!valid || hullCurrent) {
        return;
    }
    // A later update writes every vertex again, so an earlier one still waiting is dropped.
    deferredHullMatrix = matrix;
    hullDeferred = true;
    // Set although the vertices are still the old ones: it stops a second request for the same
    // matrix, and readers of the hull must call BringHullCurrent first.
    hullCurrent = true;
}

void CollisionShape::BringHullCurrent() {
    if (!hullDeferred) {
        return;
    }
    hullDeferred = false;
    if (valid) {
        TransformWholeHull(deferredHullMatrix);
    }
}

void CollisionShape::TransformWholeHull(const Matrix4& transform) {
    const IndexedTriangles& model = data->hull;
    const Matrix3 rotation = Matrix3::FromMatrix4(transform);
    for (std::size_t v = 0; v < model.vertices.size(); ++v) {
        hull.vertices[v] = Matrix4::TransformPoint(transform, model.vertices[v]);
    }
    for (std::size_t k = 0; k < model.normals.size(); ++k) {
        hull.normals[k] = Matrix3::Transform(rotation, model.normals[k]);
    }
}

bool CollisionShape::FindInCache(const std::string& path) {
    CollisionData* record = FindCollisionData(path);
    if (!record) {
        return false;
    }
    data = record;
    boxRoot = CopyBoxTree(record->boxRoot);
    centre = record->centre;
    radius = record->radius;
    hull = record->hull;
    ++record->referenceCount;
    return true;
}

void CollisionShape::AddToCache(const std::string& path) {
    CollisionData& record = CollisionDataCache().emplace_back();
    record.name = path;
    // The record gets its own tree, which stays in model space while the shape's tree is moved by
    // transforms.
    record.boxRoot = CopyBoxTree(boxRoot);
    record.centre = centre;
    record.radius = radius;
    record.hull = hull;
    record.referenceCount = 1;
    data = &record;
}
