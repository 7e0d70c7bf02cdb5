#include "scene/Camera.h"

namespace {

Camera* current = nullptr;

}  // namespace

Camera* GetCurrentCamera() { return current; }

void SetCurrentCamera(Camera* camera) { current = camera; }
