/*
 * Draws collision spheres and boxes as scaled unit models and walks collision trees to draw the
 * shape of each node. Both models hang on one shared record, are created at the first draw and go
 * in ReleaseCollisionDebugViews; a draw after that would load them again. The switched functions
 * read the console switches and, for boxes, bring transforms and boxes up to date before drawing,
 * because the draw functions show only what the nodes already hold.
 */
#include "physics/collision/CollisionDebugViews.h"

#include "core/ConsoleSwitches.h"
#include "model/Bone.h"
#include "model/Model.h"
#include "physics/collision/ModelCollision.h"
#include "render/ShaderProgram.h"

namespace {

// A unit model with the shader that scales it.
struct DebugView {
    Model model;
    ShaderProgram shader;
};

struct DebugViews {
    DebugView* sphere = nullptr;
    DebugView* box = nullptr;
};

// Heap records, so that nothing is released by static destruction after the bone pool is gone.
DebugViews& Views() {
    static DebugViews views;
    return views;
}

// Loads the view on its first use only; null while its model or shader is missing.
DebugView* Ready(DebugView*& view, const char* modelPath, const char* shaderBase) {
    if (!view) {
        // The record is kept even when a load fails, so a missing file is not looked for again at
        // each draw.
        view = new DebugView;
        view->model.Load(modelPath, false, false, true);
        view->shader.Load(shaderBase, shaderBase);
    }
    return view->model.Root() && view->shader.IsLoaded() ? view : nullptr;
}

void Release(DebugView*& view) {
    // Clearing the pointer makes a second release do nothing and lets Ready start afresh.
    delete view;
    view = nullptr;
}

void UpdateTreeBoxes(CollisionNode& node) {
    if (node.frame) {
        // SetTransform has to come before UpdateBox, which does its work only when the matrix
        // count has moved on. A node without a frame keeps its last matrix.
        node.SetTransform(node.frame->WorldMatrix());
    }
    node.UpdateBox();
    for (CollisionNode* child : node.children) {
        UpdateTreeBoxes(*child);
    }
}

}  // namespace

void DrawDebugSphere(Vec3 centre, float radius, const float colour[4]) {
    DebugView* view = Ready(Views().sphere, "data\\particles\\sphere.mbm", "data\\shaders\\scale");
    if (!view) {
        return;
    }
    view->model.Root()->SetPosition(centre, false);
    view->shader.Bind();
    view->shader.SetFloat("scale", &radius);
    view->shader.SetVector4("color", colour);
    view->model.Draw(false);
}

void DrawDebugBox(Vec3 centre, const Matrix3& axes, Vec3 size, const float colour[4]) {
    DebugView* view = Ready(Views().box, "data\\models\\misc\\boxcol.mbm", "data\\shaders\\scalexyz");
    if (!view) {
        return;
    }
    Bone* root = view->model.Root();
    root->SetRotation(axes, false);
    root->SetPosition(centre, false);
    view->shader.Bind();
    // Each edge scales its own axis of the unit cube, so a size of (2, 1, 4) needs three values
    // where the sphere needs one.
    view->shader.SetFloat("scalex", &size.x);
    view->shader.SetFloat("scaley", &size.y);
    view->shader.SetFloat("scalez", &size.z);
    view->shader.SetVector4("color", colour);
    view->model.Draw(false);
}

void ReleaseCollisionDebugViews() {
    Release(Views().sphere);
    Release(Views().box);
}

void DrawTreeBoxes(const CollisionNode& node) {
    for (const CollisionNode* child : node.children) {
        DrawTreeBoxes(*child);
    }
    node.DrawBox();
}

void DrawTreeSpheres(const CollisionNode& node) {
    node.DrawSphere();
    for (const CollisionNode* child : node.children) {
        DrawTreeSpheres(*child);
    }
}

void DrawSwitchedCollisionShapes(ModelCollision& collision) {
    if (!collision.IsAttached()) {
        return;
    }
    if (ConsoleSwitches::IsOn(DebugPaneState::Sphere)) {
        collision.DrawSphere();
    }
    if (ConsoleSwitches::IsOn(DebugPaneState::Box)) {
        collision.UpdateTransforms();
        collision.UpdateBoxes();
        collision.DrawBoxes();
    }
}

void DrawSwitchedCollisionShapes(CollisionNode& piece) {
    if (ConsoleSwitches::IsOn(DebugPaneState::Sphere)) {
        piece.DrawSphere();
    }
    if (ConsoleSwitches::IsOn(DebugPaneState::Box)) {
        UpdateTreeBoxes(piece);
        DrawTreeBoxes(piece);
    }
}
