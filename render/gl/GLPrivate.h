#pragma once

// The OpenGL back end's own declarations, shared by its files.
#include "render/gl/GLHeaders.h"

namespace Graphics {

// Called before every resource creation and every clear; the shipped programs keep no error state.
void ClearErrors();
// Called after those steps with a label; true would mean failure. Reports nothing and returns false.
bool CheckErrors(const char* label, bool flag);

}  // namespace Graphics

// The matrices the fixed-function pipeline and the shaders read. World and projection are kept as
// given; the view is kept transposed.
namespace GLMatrices {

extern float world[16];
extern float view[16];
extern float projection[16];

// Loads transpose(world) x view into the fixed-function model-view matrix.
void LoadModelView();
// Loads the projection unchanged as the fixed-function projection matrix.
void LoadProjection();

}  // namespace GLMatrices
