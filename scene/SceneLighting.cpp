#include "scene/SceneLighting.h"

void SceneLighting::SetShaderLights(ShaderProgram& /*program*/, int32_t /*level*/) {}
