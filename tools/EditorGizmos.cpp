/*
 * Loads the marker models and their programs once, then draws a marker by moving its root bone and
 * passing size and colour to the program.
 */
#include "tools/EditorGizmos.h"

#include "model/Bone.h"

EditorGizmos::EditorGizmos() {
    sphere.Load("data\\level editor\\select_sphere.mbm", false, false, true);
    circle.Load("data\\level editor\\select_circle.mbm", false, false, true);
    box.Load("data\\models\\misc\\boxcol.mbm", false, false, true);
    // Vertex programs only: the fixed pixel stage draws the colour they pass on.
    scale.Load("data\\shaders\\scale", "");
    scaleXyz.Load("data\\shaders\\scalexyz", "");
}

void EditorGizmos::DrawSelectionSphere(Vec3 centre, float radius) {
    Bone* root = sphere.Root();
    if (!root || !scale.IsLoaded()) return;
    static const float colour[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    root->SetPosition(centre, false);
    scale.Bind();
    // The radius is the scale factor itself, and the bone carries only the position.
    scale.SetFloat("scale", &radius);
    scale.SetVector4("color", colour);
    sphere.Draw(false);
    Graphics::UnbindShaders();
}
