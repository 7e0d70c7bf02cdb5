#include "scene/ObjectShaders.h"

namespace {

// One quality level's pair of shaders.
struct ShaderLevel {
    int level;
    const char* object;
    bool objectVertexOnly;
    const char* reflective;
};

// Highest first; the lowest object shader leaves the pixels to the fixed-function stage.
constexpr ShaderLevel kLevels[] = {{3, "object_rc_pl", false, "object_rc_pl_bump_crefl"},
                                   {2, "object_pl_bump", false, "object_pl_bump_crefl"},
                                   {1, "object_pl", false, "object_pl_crefl"},
                                   {0, "object_simp", true, "object_simp_crefl"}};

}  // namespace

bool LoadShaderByName(ShaderProgram& program, const std::string& baseName, bool vertexOnly) {
    const std::string path = "data\\shaders\\" + baseName;
    return program.Load(path, vertexOnly ? std::string() : path);
}

void ObjectShaders::Release() {
    object.Release();
    reflective.Release();
}

bool ObjectShaders::Load(int quality, bool reflections, Loader loader) {
    Release();
    bool objectLoaded = false;
    bool reflectiveLoaded = false;
    objectLevel = quality;
    reflectiveLevel = quality;
    // Each shader starts at the level of the quality and steps down until one loads; a level's
    // reflective shader is only tried at that quality or above, so its samplers match the stages
    // the lower qualities fill.
    for (const ShaderLevel& level : kLevels) {
        if (level.level > quality) {
            continue;
        }
        if (!objectLoaded) {
            objectLevel = level.level;
            objectLoaded = loader(object, level.object, level.objectVertexOnly);
        }
        if (reflections && !reflectiveLoaded) {
            reflectiveLevel = level.level;
            reflectiveLoaded = loader(reflective, level.reflective, false);
        }
    }
    if (!objectLoaded) {
        objectLevel = -1;
    }
    if (reflections && !reflectiveLoaded) {
        reflectiveLevel = -1;
    }
    return reflections && reflectiveLoaded;
}
