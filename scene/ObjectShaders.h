#pragma once

#include "render/ShaderProgram.h"

#include <string>

// The shaders the world's objects are drawn with, chosen by the shader quality: the plain object
// shader and the reflective one, each falling back level by level to what loads.
class ObjectShaders {
public:
    // Loads a program from a base name under the shader folder; vertexOnly leaves the pixel stage
    // to the fixed-function pipeline.
    using Loader = bool (*)(ShaderProgram& program, const std::string& baseName, bool vertexOnly);

    // Releases both programs and loads them again for the quality (0 to 3). Returns whether the
    // reflective shader is in use: only when asked for and one of its levels loaded.
    bool Load(int quality, bool reflections, Loader loader);
    void Release();

    ShaderProgram object;
    ShaderProgram reflective;
    int objectLevel = 0;      // -1 when none loaded
    int reflectiveLevel = 0;  // -1 when none loaded
};

// ShaderProgram::Load of "data\\shaders\\<baseName>".
bool LoadShaderByName(ShaderProgram& program, const std::string& baseName, bool vertexOnly);
