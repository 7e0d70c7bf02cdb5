#pragma once

#include "core/Vec3.h"
#include "model/Model.h"
#include "render/ShaderProgram.h"

// The level editor's marker models and the vertex programs that scale them. A marker whose model or
// program did not load draws nothing.
class EditorGizmos {
public:
    EditorGizmos();

    // The selection sphere, translucent red, around the selected object's bounds.
    void DrawSelectionSphere(Vec3 centre, float radius);

private:
    Model sphere;
    Model circle;
    Model box;
    ShaderProgram scale;
    ShaderProgram scaleXyz;
};
