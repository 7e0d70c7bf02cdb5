#pragma once

#include <cstdint>

class ShaderProgram;

// Placeholder of the scene's lighting, filled in when the scene rendering is built: the ground
// hands it its program and shader level to receive the lights.
class SceneLighting {
public:
    void SetShaderLights(ShaderProgram& program, int32_t level);
};
