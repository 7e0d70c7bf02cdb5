#pragma once

#include "core/Matrix4.h"
#include "core/Vec3.h"

#include <string>
#include <vector>

class Model;

// Placeholder collision data, filled in when the collision trees are built: a node carries the
// points of its shape, their centre and the transform it was last given, and owns its children.
struct CollisionNode {
    Vec3 centre = {0.0f, 0.0f, 0.0f};
    std::vector<Vec3> points;
    Matrix4 transform = Matrix4::Identity();
    std::vector<CollisionNode*> children;

    void SetTransform(const Matrix4& matrix) { transform = matrix; }
};

// Frees a node and its whole subtree; null is ignored.
void DestroyCollisionTree(CollisionNode* node);

// Placeholder collision handle of a model, filled in when the collision trees are built. Attach
// gathers the collision points of every mesh of the model into one root node; UpdateSphere moves
// the bounding sphere to the model root's world position.
class ModelCollision {
public:
    ModelCollision() = default;
    ~ModelCollision();
    ModelCollision(const ModelCollision&) = delete;
    ModelCollision& operator=(const ModelCollision&) = delete;

    // False, with nothing attached, when the model has no root bone.
    bool Attach(Model& model, const std::string& name, float modelId);
    void UpdateSphere();
    void Release();

    CollisionNode* Root() const { return root; }
    const std::string& Name() const { return name; }
    Vec3 SphereCentre() const { return sphereCentre; }

private:
    Model* model = nullptr;
    CollisionNode* root = nullptr;
    std::string name;
    Vec3 sphereCentre = {0.0f, 0.0f, 0.0f};
};
