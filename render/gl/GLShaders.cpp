/*
 * Compiles, links and binds GLSL programs through the ARB shader-object calls and feeds them their
 * uniforms. Load compiles one or two files behind a common prefix, links them and looks up the
 * matrix uniforms. Bind makes the program current, notes its record in boundRecord and uploads the
 * matrices. The setters take locations from a cache in the record but write to whichever program
 * is current, so Bind has to come before them. Release deletes the objects if their context still
 * lives, while Reset merely forgets them.
 */
#include <algorithm>
#include <map>
#include <string>

#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "render/Graphics.h"
#include "render/ShaderProgram.h"
#include "render/gl/GLExtensions.h"
#include "render/gl/GLPrivate.h"
#include "render/gl/GLResources.h"
#include "render/gl/GLShaderLog.h"

using GLEntry::glAttachObjectARB;
using GLEntry::glCompileShaderARB;
using GLEntry::glCreateProgramObjectARB;
using GLEntry::glCreateShaderObjectARB;
using GLEntry::glDeleteObjectARB;
using GLEntry::glGetInfoLogARB;
using GLEntry::glGetObjectParameterivARB;
using GLEntry::glLinkProgramARB;
using GLEntry::glShaderSourceARB;
using GLEntry::glUseProgramObjectARB;

struct ShaderRecord {
    GLhandleARB program = 0;
    GLhandleARB vertexShader = 0;
    GLhandleARB fragmentShader = 0;
    uint32_t generation = 0;  // of the context that made the objects
    // Locations of the matrices that UploadMatrices fills in; -1 marks one the linked program does
    // not use, and its upload is skipped.
    GLint modelMatrix = -1;
    GLint modelView = -1;
    GLint viewProjection = -1;
    GLint worldRotation = -1;
    std::map<std::string, GLint> locations;  // every name set so far, -1 for the absent ones
};

namespace Graphics {
// A compiled shader object of the file with the common prefix before it, or 0.
GLhandleARB CompileShaderFile(const std::string& path, GLenum shaderType);
}  // namespace Graphics

namespace {

const char* const PrefixPath = "data\\shaders\\glsl_base.glsl";

std::string prefix;  // read on the first compile, again while empty
// Points at a record owned by its ShaderProgram. Release, Reset and UnbindShaders clear it, so
// UploadMatrices never reads a deleted record.
ShaderRecord* boundRecord = nullptr;

bool Supported() { return GLExtensions::Caps().shaderObjects; }

std::string InfoLog(GLhandleARB object) {
    GLint length = 0;
    glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    // The length counts the terminating null, so 1 also means an empty log.
    if (length <= 1) return std::string();
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    glGetInfoLogARB(object, length, &written, &log[0]);
    // The written count leaves the null out; cutting to it removes the null and any unused tail.
    log.resize(static_cast<size_t>(written));
    return log;
}

// Either object may be 0, which leaves that stage to the fixed pipeline. On failure only the
// program is deleted; the shader objects stay with the caller.
GLhandleARB Link(GLhandleARB vertexObject, GLhandleARB fragmentObject) {
    const GLhandleARB program = glCreateProgramObjectARB();
    if (!program) return 0;
    if (vertexObject) glAttachObjectARB(program, vertexObject);
    if (fragmentObject) glAttachObjectARB(program, fragmentObject);
    glLinkProgramARB(program);
    GLint linked = 0;
    glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    InfoLog(program);  // read as the driver expects; not shown
    if (!linked) {
        glDeleteObjectARB(program);
        return 0;
    }
    return program;
}

// Clears the caller's handle through the reference, so a repeated release finds 0 and makes no
// OpenGL call.
void DeleteObject(GLhandleARB& object) {
    if (object) glDeleteObjectARB(object);
    object = 0;
}

// Asks the driver each time. Load uses it directly for the matrices, whose locations have fields
// of their own; other names go through Location.
GLint LookUp(const ShaderRecord& record, const char* name) {
    if (!Supported() || !record.program) return -1;
    return GLEntry::glGetUniformLocationARB(record.program, name);
}

// Looked up once per program and name; setters run every frame.
GLint Location(ShaderRecord& record, const char* name) {
    // Without a program, or with one of a context that is gone, the answer is -1 and is not
    // cached, so no false absence is remembered.
    if (!record.program || !GLContextQueue::IsLive(record.generation)) return -1;
    const auto found = record.locations.find(name);
    if (found != record.locations.end()) return found->second;
    const GLint location = LookUp(record, name);
    record.locations.emplace(name, location);
    return location;
}

}  // namespace

GLhandleARB Graphics::CompileShaderFile(const std::string& path, GLenum shaderType) {
    if (prefix.empty()) prefix = ReadWholeFile(PrefixPath, false);
    const std::string text = ReadWholeFile(path, false);
    // A missing file and an empty one are treated alike: no shader object is made.
    if (text.empty()) return 0;
    const std::string source = prefix + "\n" + text;
    const GLhandleARB shader = glCreateShaderObjectARB(shaderType);
    if (!shader) return 0;
    const GLcharARB* sources[] = {source.c_str()};
    glShaderSourceARB(shader, 1, sources, nullptr);
    glCompileShaderARB(shader);
    GLint compiled = 0;
    glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    const std::string log = InfoLog(shader);
    // A driver that would run the program on the processor counts as a failure.
    const bool software =
        !log.empty() &&
        ShaderLog::ShiftLineNumbers(log, -(CountNewlines(prefix) + 1)).find("shader will run in software") !=
            std::string::npos;
    if (!compiled || software) {
        glDeleteObjectARB(shader);
        return 0;
    }
    return shader;
}

// The record lives as long as the ShaderProgram, so the methods use it without a null test.
ShaderProgram::ShaderProgram() : record(new ShaderRecord) {}

ShaderProgram::~ShaderProgram() {
    // Has to come before the delete, as it reads the handles and clears boundRecord if that points
    // here.
    Release();
    delete record;
}

// An empty base name leaves its stage out, but at least one stage is needed, and every stage named
// must compile. If linking fails, loaded stays false and the compiled stages stay in the record
// until the next Release.
bool ShaderProgram::Load(const std::string& vertexBase, const std::string& pixelBase) {
    if (!Supported()) return false;
    Release();
    Graphics::ClearErrors();
    // Set after Release, which must judge the old objects by their own generation.
    record->generation = GLContextQueue::LiveGeneration();
    if (!vertexBase.empty())
        record->vertexShader = Graphics::CompileShaderFile(vertexBase + ".glsl_v", GL_VERTEX_SHADER_ARB);
    if (!pixelBase.empty())
        record->fragmentShader = Graphics::CompileShaderFile(pixelBase + ".glsl_f", GL_FRAGMENT_SHADER_ARB);
    Graphics::CheckErrors("Compiling shaders:\n", false);
    if (!record->vertexShader && !record->fragmentShader) return false;
    if ((!vertexBase.empty() && !record->vertexShader) || (!pixelBase.empty() && !record->fragmentShader)) {
        Release();
        return false;
    }
    record->program = Link(record->vertexShader, record->fragmentShader);
    Graphics::CheckErrors("Linking Shaders:\n", false);
    if (!record->program) return false;
    record->modelMatrix = LookUp(*record, "ModelMatrix");
    record->modelView = LookUp(*record, "ModelView");
    record->viewProjection = LookUp(*record, "ViewProjectionMatrix");
    record->worldRotation = LookUp(*record, "WorldRotMatrix");
    loaded = true;
    return true;
}

// Objects of a context that is gone are only forgotten: their names may be another program's now.
void ShaderProgram::Release() {
    if (boundRecord == record) boundRecord = nullptr;
    if (!Supported() || !GLContextQueue::IsLive(record->generation)) {
        record->vertexShader = record->fragmentShader = record->program = 0;
    }
    // Handles zeroed above make these calls do nothing, so neither foreign objects nor absent
    // entry points are touched.
    DeleteObject(record->vertexShader);
    DeleteObject(record->fragmentShader);
    DeleteObject(record->program);
    record->locations.clear();
    loaded = false;
}

// Makes no OpenGL call: the handles, locations and generation return to their defaults without the
// objects being deleted. It therefore fits objects that went with their context.
void ShaderProgram::Reset() {
    if (boundRecord == record) boundRecord = nullptr;
    *record = ShaderRecord{};
    loaded = false;
}

void ShaderProgram::Bind() {
    if (!Supported()) return;
    if (!loaded || !GLContextQueue::IsLive(record->generation)) {
        // Drops the previous program too, so that drawing does not carry on with another object's
        // shaders.
        Graphics::UnbindShaders();
        return;
    }
    glUseProgramObjectARB(record->program);
    boundRecord = record;
    // Comes last, because it finds the locations through boundRecord and writes into the current
    // program.
    UploadMatrices();
}

// Serves the bound program, which need not be this object's. The matrices are read afresh from
// Graphics, so a change made after Bind reaches the program with the next call.
void ShaderProgram::UploadMatrices() {
    if (!boundRecord) return;
    const Matrix4 world = Graphics::GetWorldMatrix();
    const Matrix4 view = Graphics::GetViewMatrix();
    float projection[16];
    Graphics::GetProjectionMatrix(projection);
    // The world matrix is transposed on upload while the view matrix goes in as stored, and the
    // product below uses the transposed view. The flags and that Transpose belong together;
    // changing one alters what the shaders receive.
    if (boundRecord->modelMatrix != -1) GLEntry::glUniformMatrix4fvARB(boundRecord->modelMatrix, 1, GL_TRUE, world.m);
    if (boundRecord->modelView != -1) GLEntry::glUniformMatrix4fvARB(boundRecord->modelView, 1, GL_FALSE, view.m);
    if (boundRecord->viewProjection != -1) {
        Matrix4 p;
        std::copy(projection, projection + 16, p.m);
        const Matrix4 viewProjection = Matrix4::Multiply(Matrix4::Transpose(view), p);
        GLEntry::glUniformMatrix4fvARB(boundRecord->viewProjection, 1, GL_FALSE, viewProjection.m);
    }
    if (boundRecord->worldRotation != -1) {
        // The upper-left 3x3 of the world matrix: elements 3, 7, 11 and 12 to 15 are left out, and
        // the translation with them.
        const float rotation[9] = {world.m[0], world.m[1], world.m[2], world.m[4], world.m[5],
                                   world.m[6], world.m[8], world.m[9], world.m[10]};
        GLEntry::glUniformMatrix3fvARB(boundRecord->worldRotation, 1, GL_TRUE, rotation);
    }
}

void ShaderProgram::SetFloat(const char* name, const float* values) {
    const GLint location = Location(*record, name);
    // The 1 counts uniforms, not floats: values holds one float here, and two, three or four in
    // the vector setters.
    if (location != -1) GLEntry::glUniform1fvARB(location, 1, values);
}
void ShaderProgram::SetVector2(const char* name, const float* values) {
    const GLint location = Location(*record, name);
    if (location != -1) GLEntry::glUniform2fvARB(location, 1, values);
}
void ShaderProgram::SetVector3(const char* name, const float* values) {
    const GLint location = Location(*record, name);
    if (location != -1) GLEntry::glUniform3fvARB(location, 1, values);
}
void ShaderProgram::SetVector4(const char* name, const float* values) {
    const GLint location = Location(*record, name);
    if (location != -1) GLEntry::glUniform4fvARB(location, 1, values);
}
void ShaderProgram::SetInt(const char* name, const int* value) {
    const GLint location = Location(*record, name);
    if (location != -1) GLEntry::glUniform1iARB(location, *value);
}
// Both take the upper-left block of the 4x4 they are given, as the Direct3D device does.
void ShaderProgram::SetMatrix2(const char* name, const float* values, bool transpose) {
    const GLint location = Location(*record, name);
    // Read before the location is tested, so values must reach index 5 even for a name the program
    // lacks. Elements 2 and 3 are skipped because a row of the source holds four.
    const float block[4] = {values[0], values[1], values[4], values[5]};
    if (location != -1) GLEntry::glUniformMatrix2fvARB(location, 1, transpose ? GL_TRUE : GL_FALSE, block);
}
void ShaderProgram::SetMatrix3(const char* name, const float* values, bool transpose) {
    const GLint location = Location(*record, name);
    // Likewise needs values up to index 10, skipping the fourth element of each row.
    const float block[9] = {values[0], values[1], values[2], values[4], values[5],
                            values[6], values[8], values[9], values[10]};
    if (location != -1) GLEntry::glUniformMatrix3fvARB(location, 1, transpose ? GL_TRUE : GL_FALSE, block);
}
void ShaderProgram::SetMatrix4(const char* name, const float* values, bool transpose) {
    const GLint location = Location(*record, name);
    if (location != -1) GLEntry::glUniformMatrix4fvARB(location, 1, transpose ? GL_TRUE : GL_FALSE, values);
}
void ShaderProgram::SetSampler(const char* name, int textureUnit) {
    const GLint location = Location(*record, name);
    // A sampler uniform holds the number of a texture unit, not a texture's name; it has to match
    // the stage the texture is bound on.
    if (location != -1) GLEntry::glUniform1iARB(location, textureUnit);
}

void Graphics::UnbindShaders() {
    // Program 0 gives drawing back to the fixed pipeline.
    if (Supported()) glUseProgramObjectARB(0);
    boundRecord = nullptr;
}
