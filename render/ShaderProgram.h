#pragma once

#include <string>

// The back end's compiled objects and standard-constant entries of one program.
struct ShaderRecord;

// A vertex and pixel shader pair loaded by base name ("data\\shaders\\gbfont"): the back end adds
// its own extensions (".hlsl_v" / ".hlsl_f", or ".glsl_v" / ".glsl_f"). Binding uploads the
// standard matrices; further constants are set by name on the program they are called on, which
// should be the bound one. Owned by whoever creates it; not copyable.
class ShaderProgram {
public:
    ShaderProgram();
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Either name may be empty, which leaves that stage out. False, with nothing loaded, when no
    // stage exists or a named stage did not compile.
    bool Load(const std::string& vertexBase, const std::string& pixelBase);
    // Frees the compiled objects; not loaded afterwards.
    void Release();
    // Forgets the compiled objects without freeing them.
    void Reset();
    bool IsLoaded() const { return loaded; }

    // Loaded: sets both stages (a missing pixel stage sets none), becomes the bound program and
    // uploads the standard matrices. Not loaded: unbinds both stages.
    void Bind();
    // The standard matrices from the current world, view and projection into the bound program;
    // nothing when none is bound. Called again after the world matrix changes between draws.
    static void UploadMatrices();

    // A name that the program does not declare is ignored.
    void SetFloat(const char* name, const float* values);
    void SetVector2(const char* name, const float* values);
    void SetVector3(const char* name, const float* values);
    void SetVector4(const char* name, const float* values);
    void SetInt(const char* name, const int* value);
    // values points to a 4x4 matrix of sixteen floats in both back ends.
    void SetMatrix2(const char* name, const float* values, bool transpose);
    void SetMatrix3(const char* name, const float* values, bool transpose);
    void SetMatrix4(const char* name, const float* values, bool transpose);
    // Binds a sampler uniform to a texture unit; the Direct3D back end binds samplers by register
    // and does nothing here.
    void SetSampler(const char* name, int textureUnit);

private:
    ShaderRecord* record;
    bool loaded = false;
};

namespace Graphics {

// No vertex and no pixel program on the device; no program is bound.
void UnbindShaders();

}  // namespace Graphics
