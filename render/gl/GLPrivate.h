#pragma once

// The OpenGL back end's own declarations, shared by its files.
#include <cstdint>

#include "render/gl/GLHeaders.h"

namespace Graphics {

// Called before every resource creation and every clear: forgets the errors of earlier calls. Does
// nothing on a thread without the context.
void ClearErrors();
// Called after those steps with a label: true when OpenGL reported an error since the last check,
// which is then forgotten. Shows and writes nothing; false on a thread without the context, which
// made no calls to fail.
bool CheckErrors(const char* label, bool flag);
// The height of the target drawn into, against which viewports are flipped: a render texture's
// while it is drawn into, 0 for the window.
void SetTargetHeight(int32_t height);

}  // namespace Graphics

// The fixed-function matrices, loaded from the state record's world, view and projection.
namespace GLMatrices {

// Loads view x world (acting on column vectors) into the fixed-function model-view matrix.
void LoadModelView();
// Loads the projection unchanged as the fixed-function projection matrix.
void LoadProjection();

}  // namespace GLMatrices
