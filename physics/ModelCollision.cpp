/*
 * Gathers the collision points of a model's bones, depth first, into a single root node with their
 * average as its centre. The handle owns that node but only borrows the model, which must outlive
 * its use in UpdateSphere.
 */
#include "physics/ModelCollision.h"

#include "model/Bone.h"
#include "model/MeshChunk.h"
#include "model/Model.h"

namespace {

void GatherPoints(Bone* bone, std::vector<Vec3>& points) {
    if (const MeshData* mesh = bone->mesh.Data()) {
        points.insert(points.end(), mesh->collisionPoints.begin(), mesh->collisionPoints.end());
    }
    for (Bone* child : bone->children) {
        GatherPoints(child, points);
    }
}

}  // namespace

void DestroyCollisionTree(CollisionNode* node) {
    if (!node) {
        return;
    }
    // Children go first, because the node holds the only list of them used here.
    for (CollisionNode* child : node->children) {
        DestroyCollisionTree(child);
    }
    delete node;
}

ModelCollision::~ModelCollision() { Release(); }

bool ModelCollision::Attach(Model& target, const std::string& collisionName, float /*modelId*/) {
    // Releasing first means a failed attach also drops whatever was attached before.
    Release();
    Bone* modelRoot = target.Root();
    if (!modelRoot) {
        return false;
    }
    model = &target;
    name = collisionName;
    root = new CollisionNode;
    GatherPoints(modelRoot, root->points);
    if (!root->points.empty()) {
        Vec3 sum = {0.0f, 0.0f, 0.0f};
        for (Vec3 p : root->points) {
            sum = Vec3::Add(sum, p);
        }
        // Points at x 0, 1 and 5 give a centre at x 2; without points the centre stays at the
        // origin, avoiding a division by zero.
        root->centre = Vec3::Scale(sum, 1.0f / static_cast<float>(root->points.size()));
    }
    return true;
}

void ModelCollision::UpdateSphere() {
    if (model && model->Root()) {
        sphereCentre = model->Root()->WorldMatrix().Translation();
    }
}

void ModelCollision::Release() {
    DestroyCollisionTree(root);
    root = nullptr;
    model = nullptr;
    name.clear();
}
