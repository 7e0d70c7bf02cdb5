/*
 * Finds out which OpenGL extensions the current context offers and fetches their functions by
 * name. Load reads the driver's extension string and hands it to LoadFromString, which splits it
 * into a list, looks up the wanted extensions with Has, records the answers in the capabilities
 * and passes them to one Fetch function per group. A group is either looked up or set to null as a
 * whole, so code elsewhere can test a capability or a pointer. A context must be current before
 * Load; Unload returns the list, the flags and the pointers to their empty state.
 */
#include "render/gl/GLExtensions.h"

#include "core/TextUtil.h"
#include "render/gl/GLContext.h"

namespace GLEntry {
// Written by the Fetch functions below. They go back to null at Unload, so that a test such as the
// one in DeleteNow does not pass on an address from a released context.
PFNGLBINDBUFFERARBPROC glBindBufferARB = nullptr;
PFNGLDELETEBUFFERSARBPROC glDeleteBuffersARB = nullptr;
PFNGLGENBUFFERSARBPROC glGenBuffersARB = nullptr;
PFNGLISBUFFERARBPROC glIsBufferARB = nullptr;
PFNGLBUFFERDATAARBPROC glBufferDataARB = nullptr;
PFNGLBUFFERSUBDATAARBPROC glBufferSubDataARB = nullptr;
PFNGLGETBUFFERSUBDATAARBPROC glGetBufferSubDataARB = nullptr;
PFNGLMAPBUFFERARBPROC glMapBufferARB = nullptr;
PFNGLUNMAPBUFFERARBPROC glUnmapBufferARB = nullptr;
PFNGLGETBUFFERPARAMETERIVARBPROC glGetBufferParameterivARB = nullptr;
PFNGLGETBUFFERPOINTERVARBPROC glGetBufferPointervARB = nullptr;
PFNGLACTIVETEXTUREARBPROC glActiveTextureARB = nullptr;
PFNGLCLIENTACTIVETEXTUREARBPROC glClientActiveTextureARB = nullptr;
PFNGLMULTITEXCOORD1FARBPROC glMultiTexCoord1fARB = nullptr;
PFNGLMULTITEXCOORD2FVARBPROC glMultiTexCoord2fvARB = nullptr;
PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARB = nullptr;
PFNGLMULTITEXCOORD3FVARBPROC glMultiTexCoord3fvARB = nullptr;
PFNGLMULTITEXCOORD3FARBPROC glMultiTexCoord3fARB = nullptr;
PFNGLMULTITEXCOORD4FVARBPROC glMultiTexCoord4fvARB = nullptr;
PFNGLMULTITEXCOORD4FARBPROC glMultiTexCoord4fARB = nullptr;
PFNGLCREATEPROGRAMOBJECTARBPROC glCreateProgramObjectARB = nullptr;
PFNGLCREATESHADEROBJECTARBPROC glCreateShaderObjectARB = nullptr;
PFNGLDELETEOBJECTARBPROC glDeleteObjectARB = nullptr;
PFNGLSHADERSOURCEARBPROC glShaderSourceARB = nullptr;
PFNGLCOMPILESHADERARBPROC glCompileShaderARB = nullptr;
PFNGLATTACHOBJECTARBPROC glAttachObjectARB = nullptr;
PFNGLLINKPROGRAMARBPROC glLinkProgramARB = nullptr;
PFNGLUSEPROGRAMOBJECTARBPROC glUseProgramObjectARB = nullptr;
PFNGLGETOBJECTPARAMETERFVARBPROC glGetObjectParameterfvARB = nullptr;
PFNGLGETOBJECTPARAMETERIVARBPROC glGetObjectParameterivARB = nullptr;
PFNGLGETINFOLOGARBPROC glGetInfoLogARB = nullptr;
PFNGLGETUNIFORMLOCATIONARBPROC glGetUniformLocationARB = nullptr;
PFNGLUNIFORMMATRIX4FVARBPROC glUniformMatrix4fvARB = nullptr;
PFNGLUNIFORMMATRIX3FVARBPROC glUniformMatrix3fvARB = nullptr;
PFNGLUNIFORMMATRIX2FVARBPROC glUniformMatrix2fvARB = nullptr;
PFNGLUNIFORM4FVARBPROC glUniform4fvARB = nullptr;
PFNGLUNIFORM3FVARBPROC glUniform3fvARB = nullptr;
PFNGLUNIFORM2FVARBPROC glUniform2fvARB = nullptr;
PFNGLUNIFORM1FVARBPROC glUniform1fvARB = nullptr;
PFNGLUNIFORM1IARBPROC glUniform1iARB = nullptr;
// Has no flag in GLCapabilities: the pointer itself is the test, and OpenDevice leaves the swap
// interval alone when it is null.
SwapIntervalProc wglSwapIntervalEXT = nullptr;
PFNGLTEXIMAGE3DEXTPROC glTexImage3DEXT = nullptr;
PFNGLISRENDERBUFFEREXTPROC glIsRenderbufferEXT = nullptr;
PFNGLBINDRENDERBUFFEREXTPROC glBindRenderbufferEXT = nullptr;
PFNGLDELETERENDERBUFFERSEXTPROC glDeleteRenderbuffersEXT = nullptr;
PFNGLGENRENDERBUFFERSEXTPROC glGenRenderbuffersEXT = nullptr;
PFNGLRENDERBUFFERSTORAGEEXTPROC glRenderbufferStorageEXT = nullptr;
PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC glGetRenderbufferParameterivEXT = nullptr;
PFNGLISFRAMEBUFFEREXTPROC glIsFramebufferEXT = nullptr;
PFNGLBINDFRAMEBUFFEREXTPROC glBindFramebufferEXT = nullptr;
PFNGLDELETEFRAMEBUFFERSEXTPROC glDeleteFramebuffersEXT = nullptr;
PFNGLGENFRAMEBUFFERSEXTPROC glGenFramebuffersEXT = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC glCheckFramebufferStatusEXT = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DEXTPROC glFramebufferTexture2DEXT = nullptr;
PFNGLFRAMEBUFFERTEXTURE3DEXTPROC glFramebufferTexture3DEXT = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC glFramebufferRenderbufferEXT = nullptr;
PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC glGetFramebufferAttachmentParameterivEXT = nullptr;
PFNGLGENERATEMIPMAPEXTPROC glGenerateMipmapEXT = nullptr;
}  // namespace GLEntry

namespace {

// Never destroyed: the release at exit may read it after static destructors have run.
std::vector<std::string>& ExtensionList() {
    static std::vector<std::string>* const list = new std::vector<std::string>;
    return *list;
}
// Set in LoadFromString from the list of names, not from the pointers fetched. Caps hands out a
// reference to this one object, so its holders see later loads and unloads.
GLCapabilities capabilities{};

// The entry point of a present extension, null for an absent one.
template <typename Entry>
void Fetch(Entry& entry, const char* name, bool present) {
    // With present false no lookup is made, which lets Unload clear entries by the same path. The
    // cast takes its type from the variable, so a name that differs from its variable could store
    // a function of another signature.
    entry = present ? reinterpret_cast<Entry>(GLContext::GetProcAddress(name)) : nullptr;
}

// The one group the device cannot do without: OpenDevice fails when its extension is missing.
void FetchVertexBufferObject(bool present) {
    Fetch(GLEntry::glBindBufferARB, "glBindBufferARB", present);
    Fetch(GLEntry::glDeleteBuffersARB, "glDeleteBuffersARB", present);
    Fetch(GLEntry::glGenBuffersARB, "glGenBuffersARB", present);
    Fetch(GLEntry::glIsBufferARB, "glIsBufferARB", present);
    Fetch(GLEntry::glBufferDataARB, "glBufferDataARB", present);
    Fetch(GLEntry::glBufferSubDataARB, "glBufferSubDataARB", present);
    Fetch(GLEntry::glGetBufferSubDataARB, "glGetBufferSubDataARB", present);
    Fetch(GLEntry::glMapBufferARB, "glMapBufferARB", present);
    Fetch(GLEntry::glUnmapBufferARB, "glUnmapBufferARB", present);
    Fetch(GLEntry::glGetBufferParameterivARB, "glGetBufferParameterivARB", present);
    Fetch(GLEntry::glGetBufferPointervARB, "glGetBufferPointervARB", present);
}

// Immediate mode selects texture unit 0 through glActiveTextureARB and skips the call when this
// group is absent.
void FetchMultitexture(bool present) {
    Fetch(GLEntry::glActiveTextureARB, "glActiveTextureARB", present);
    Fetch(GLEntry::glClientActiveTextureARB, "glClientActiveTextureARB", present);
    Fetch(GLEntry::glMultiTexCoord1fARB, "glMultiTexCoord1fARB", present);
    Fetch(GLEntry::glMultiTexCoord2fvARB, "glMultiTexCoord2fvARB", present);
    Fetch(GLEntry::glMultiTexCoord2fARB, "glMultiTexCoord2fARB", present);
    Fetch(GLEntry::glMultiTexCoord3fvARB, "glMultiTexCoord3fvARB", present);
    Fetch(GLEntry::glMultiTexCoord3fARB, "glMultiTexCoord3fARB", present);
    Fetch(GLEntry::glMultiTexCoord4fvARB, "glMultiTexCoord4fvARB", present);
    Fetch(GLEntry::glMultiTexCoord4fARB, "glMultiTexCoord4fARB", present);
}

// Takes one flag for two extensions: LoadFromString passes true only when both the shading
// language and the shader objects are listed, so neither is fetched without the other.
void FetchShaderObjects(bool present) {
    Fetch(GLEntry::glCreateProgramObjectARB, "glCreateProgramObjectARB", present);
    Fetch(GLEntry::glCreateShaderObjectARB, "glCreateShaderObjectARB", present);
    Fetch(GLEntry::glDeleteObjectARB, "glDeleteObjectARB", present);
    Fetch(GLEntry::glShaderSourceARB, "glShaderSourceARB", present);
    Fetch(GLEntry::glCompileShaderARB, "glCompileShaderARB", present);
    Fetch(GLEntry::glAttachObjectARB, "glAttachObjectARB", present);
    Fetch(GLEntry::glLinkProgramARB, "glLinkProgramARB", present);
    Fetch(GLEntry::glUseProgramObjectARB, "glUseProgramObjectARB", present);
    Fetch(GLEntry::glGetObjectParameterfvARB, "glGetObjectParameterfvARB", present);
    Fetch(GLEntry::glGetObjectParameterivARB, "glGetObjectParameterivARB", present);
    Fetch(GLEntry::glGetInfoLogARB, "glGetInfoLogARB", present);
    Fetch(GLEntry::glGetUniformLocationARB, "glGetUniformLocationARB", present);
    Fetch(GLEntry::glUniformMatrix4fvARB, "glUniformMatrix4fvARB", present);
    Fetch(GLEntry::glUniformMatrix3fvARB, "glUniformMatrix3fvARB", present);
    Fetch(GLEntry::glUniformMatrix2fvARB, "glUniformMatrix2fvARB", present);
    Fetch(GLEntry::glUniform4fvARB, "glUniform4fvARB", present);
    Fetch(GLEntry::glUniform3fvARB, "glUniform3fvARB", present);
    Fetch(GLEntry::glUniform2fvARB, "glUniform2fvARB", present);
    Fetch(GLEntry::glUniform1fvARB, "glUniform1fvARB", present);
    Fetch(GLEntry::glUniform1iARB, "glUniform1iARB", present);
}

void FetchSwapControl(bool present) { Fetch(GLEntry::wglSwapIntervalEXT, "wglSwapIntervalEXT", present); }

void FetchTexture3D(bool present) { Fetch(GLEntry::glTexImage3DEXT, "glTexImage3DEXT", present); }

void FetchFramebufferObject(bool present) {
    Fetch(GLEntry::glIsRenderbufferEXT, "glIsRenderbufferEXT", present);
    Fetch(GLEntry::glBindRenderbufferEXT, "glBindRenderbufferEXT", present);
    Fetch(GLEntry::glDeleteRenderbuffersEXT, "glDeleteRenderbuffersEXT", present);
    Fetch(GLEntry::glGenRenderbuffersEXT, "glGenRenderbuffersEXT", present);
    Fetch(GLEntry::glRenderbufferStorageEXT, "glRenderbufferStorageEXT", present);
    Fetch(GLEntry::glGetRenderbufferParameterivEXT, "glGetRenderbufferParameterivEXT", present);
    Fetch(GLEntry::glIsFramebufferEXT, "glIsFramebufferEXT", present);
    Fetch(GLEntry::glBindFramebufferEXT, "glBindFramebufferEXT", present);
    Fetch(GLEntry::glDeleteFramebuffersEXT, "glDeleteFramebuffersEXT", present);
    Fetch(GLEntry::glGenFramebuffersEXT, "glGenFramebuffersEXT", present);
    Fetch(GLEntry::glCheckFramebufferStatusEXT, "glCheckFramebufferStatusEXT", present);
    Fetch(GLEntry::glFramebufferTexture2DEXT, "glFramebufferTexture2DEXT", present);
    Fetch(GLEntry::glFramebufferTexture3DEXT, "glFramebufferTexture3DEXT", present);
    Fetch(GLEntry::glFramebufferRenderbufferEXT, "glFramebufferRenderbufferEXT", present);
    Fetch(GLEntry::glGetFramebufferAttachmentParameterivEXT, "glGetFramebufferAttachmentParameterivEXT", present);
    // Part of GL_EXT_framebuffer_object, so it follows that flag and not the generateMipmap
    // capability, which stands for GL_SGIS_generate_mipmap.
    Fetch(GLEntry::glGenerateMipmapEXT, "glGenerateMipmapEXT", present);
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Adds to the list without clearing it or dropping repeats, and needs a non-null string. A text
// such as "GL_A  GL_B " gives two entries, GL_A and GL_B, however many blanks lie between or after
// them.
void AppendNames(const char* extensions) {
    const char* cursor = extensions;
    while (*cursor) {
        while (*cursor && IsSeparator(*cursor)) ++cursor;
        const char* start = cursor;
        while (*cursor && !IsSeparator(*cursor)) ++cursor;
        // Blanks at the end bring the cursor to the terminator with no name begun; without this
        // test an empty entry would be added. The letters are copied out of the driver's string.
        if (cursor != start) ExtensionList().emplace_back(start, cursor);
    }
}

}  // namespace

namespace GLExtensions {

bool Load() {
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    // glGetString can answer null, for one when no context is current, and AppendNames reads
    // through its pointer, so null is replaced by an empty string.
    return LoadFromString(extensions ? reinterpret_cast<const char*>(extensions) : "");
}

bool LoadFromString(const char* extensions) {
    // The names must be in the list before the first Has below, which searches nothing else.
    AppendNames(extensions);
    capabilities.vertexBufferObjects = Has("GL_ARB_vertex_buffer_object");
    FetchVertexBufferObject(capabilities.vertexBufferObjects);
    capabilities.multitexture = Has("GL_ARB_multitexture");
    FetchMultitexture(capabilities.multitexture);
    capabilities.shaderObjects = Has("GL_ARB_shading_language_100") && Has("GL_ARB_shader_objects");
    FetchShaderObjects(capabilities.shaderObjects);
    // Cube maps add targets to existing texture calls, so there is a flag but nothing to fetch;
    // the same goes for GL_SGIS_generate_mipmap, which adds a texture parameter.
    capabilities.cubeMaps = Has("GL_ARB_texture_cube_map");
    FetchSwapControl(Has("WGL_EXT_swap_control"));
    capabilities.textures3D = Has("GL_EXT_texture3D");
    FetchTexture3D(capabilities.textures3D);
    capabilities.generateMipmap = Has("GL_SGIS_generate_mipmap");
    capabilities.framebufferObjects = Has("GL_EXT_framebuffer_object");
    FetchFramebufferObject(capabilities.framebufferObjects);
    return capabilities.vertexBufferObjects;
}

// ReleaseDevice calls this after the shutdown callbacks, which can include the flush of deferred
// deletes, because DeleteNow skips an object whose entry point is null. Clearing the list also
// keeps a later Load from adding to the old context's names.
void Unload() {
    ExtensionList().clear();
    capabilities = GLCapabilities{};
    FetchVertexBufferObject(false);
    FetchMultitexture(false);
    FetchShaderObjects(false);
    FetchSwapControl(false);
    FetchTexture3D(false);
    FetchFramebufferObject(false);
}

// Compares whole names one by one, so GL_EXT_texture does not match GL_EXT_texture3D as it would
// in a search of the raw string. An empty list gives false for every name.
bool Has(const char* name) {
    for (const std::string& listed : ExtensionList())
        if (EqualsIgnoringCase(listed, name)) return true;
    return false;
}

const GLCapabilities& Caps() { return capabilities; }
// A reference to the live list: Unload empties it and LoadFromString may move its strings, so
// iterators and element references should not be kept across either call.
const std::vector<std::string>& List() { return ExtensionList(); }

}  // namespace GLExtensions
