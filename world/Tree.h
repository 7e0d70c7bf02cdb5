#pragma once

#include "model/Model.h"
#include "physics/collision/ModelCollision.h"
#include "world/RigidBody.h"
#include "world/WorldObject.h"

#include <atomic>

class Bone;
class Mesh;

// The shared mesh of every branch: the branch model's chunks, then the leaves model's, with the
// branch model's collision points. Null before Tree::LoadTemplates and after Tree::FreeTemplates.
extern Mesh* TreeTemplate;

// A generated tree: one of two trunk models, tilted and spun at random, with branches grown from
// TreeTemplate. Its body has a large mass so that the physics barely moves it; the model follows the
// body. A tree whose trunk model is missing is empty: no parts, no collision.
class Tree : public WorldObject {
public:
    // Start-up and shutdown. Trees made without templates have only a trunk.
    static void LoadTemplates();
    static void FreeTemplates();

    // The whole tree, at the origin.
    Tree();
    ~Tree() override;
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    Vec3 GetPosition() override { return position; }
    void SetPosition(Vec3 p) override;
    Matrix4 GetMatrix() override;
    void SetMatrix(const Matrix4& m) override;
    float GetAlpha() override { return alpha; }

    // Runs the burn timer and lets the model follow a body the physics moved.
    void Update(float dt);
    // Mesh (true) or billboard (false), from the billboard renderer.
    void SetMeshVisible(bool flag);
    // The whole tree is hidden while culled or drawn as a billboard.
    void ApplyVisibility();

    Model model;
    RigidBody body;
    ModelCollision collision;
    Vec3 position = {0.0f, 0.0f, 0.0f};
    std::atomic<unsigned char> culled{0};  // written by the visibility thread
    unsigned char showMesh = 1;
    float alpha = 1.0f;
    unsigned char burning = 0;
    float burnTimer = 0.0f;  // wraps at 0.3 s while burning
};

// Hangs a new pool bone drawing mesh under parent, its transform matrix (also its rest pose); the
// mesh's shared record takes the name. Returns the bone.
Bone* AddTreePart(Bone* parent, Mesh& mesh, const Matrix4& matrix, const char* name);
// Grows levels of branches from TreeTemplate under parent: firstCount on the first level, then
// minCount to maxCount a branch; a branch grows on while its level is below guaranteedLevels or by
// continueChance. levelsLeft -1 starts at the first level.
void GrowBranches(Bone* parent, const Matrix4& base, int firstCount, int minCount, int maxCount, float continueChance,
                  int guaranteedLevels, int levels, int levelsLeft);
