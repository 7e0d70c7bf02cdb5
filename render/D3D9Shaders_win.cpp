/*
 * Compiles HLSL files into vertex and pixel shaders at run time, binds them and feeds their
 * constants. Load tries a list of profiles per stage, keeps the shaders with their constant tables
 * in the program's record, and looks up the standard matrices once so that later uploads need no
 * search by name. Bind sets the shaders on the device and points the shared boundRecord at the
 * program; UploadMatrices then works on that pointer, whichever program it is called through.
 * Release and Reset clear the pointer when it is their own record.
 */
#include <d3dx9shader.h>

#include <string>

#include "render/D3D9Private.h"
#include "render/Graphics.h"
#include "render/ShaderMatrices.h"
#include "render/ShaderProgram.h"

// Holds a reference to each COM object a program has made. It has no destructor, so deleting a
// record does not give those references back.
struct ShaderRecord {
    struct StandardConstant {
        bool found;
        // Borrowed from vertexConstants or pixelConstants; the handle has meaning only with this
        // table, so neither may be used once the tables are released.
        ID3DXConstantTable* table;
        D3DXHANDLE handle;
    };
    ID3DXConstantTable* vertexConstants = nullptr;
    ID3DXConstantTable* pixelConstants = nullptr;
    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
    StandardConstant standard[StandardMatrixCount] = {};
};

namespace Graphics {
// Compiled code of an HLSL file's "main" for one profile, or null; the stage's constant table goes
// to constants. Compiler messages are dropped.
ID3DXBuffer* CompileShaderFile(const std::string& file, const char* profile, ID3DXConstantTable** constants,
                               bool reportErrors);
}  // namespace Graphics

namespace {

// Tried in this order; the first that compiles and creates wins.
constexpr const char* VertexProfiles[] = {"vs_2_0", "vs_1_0", "vs_3_0"};
constexpr const char* PixelProfiles[] = {"ps_2_0", "ps_2_a"};

ShaderRecord* boundRecord = nullptr;

template <typename Object>
void ReleaseObject(Object*& object) {
    if (object) object->Release();
    object = nullptr;
}

IDirect3DVertexShader9* CreateVertexShader(ID3DXBuffer* code) {
    IDirect3DVertexShader9* shader = nullptr;
    if (FAILED(Graphics::GetDevice()->CreateVertexShader(static_cast<const DWORD*>(code->GetBufferPointer()), &shader)))
        return nullptr;
    return shader;
}

IDirect3DPixelShader9* CreatePixelShader(ID3DXBuffer* code) {
    IDirect3DPixelShader9* shader = nullptr;
    if (FAILED(Graphics::GetDevice()->CreatePixelShader(static_cast<const DWORD*>(code->GetBufferPointer()), &shader)))
        return nullptr;
    return shader;
}

// One stage: the first profile whose compile and creation both succeed. A vertex stage that needs
// vs_3_0 remembers so, since a 3.0 vertex program must not meet a 2.x pixel program.
template <typename Shader, size_t N, typename Create>
Shader* CreateStage(const std::string& file, const char* const (&profiles)[N], Create create,
                    ID3DXConstantTable*& constants, const char** chosenProfile) {
    for (const char* profile : profiles) {
        ID3DXConstantTable* table = nullptr;
        ID3DXBuffer* code = Graphics::CompileShaderFile(file, profile, &table, false);
        if (!code) continue;
        Shader* shader = create(code);
        code->Release();
        if (shader) {
            // The table is handed out only together with a shader made from the same compile; a
            // rejected profile's table is released below before the next try.
            constants = table;
            if (chosenProfile) *chosenProfile = profile;
            return shader;
        }
        ReleaseObject(table);
    }
    return nullptr;
}

void FindStandardConstants(ShaderRecord& record) {
    for (int i = 0; i < StandardMatrixCount; ++i) {
        ShaderRecord::StandardConstant& entry = record.standard[i];
        // Load can run again on the same record, so an entry from the last program must not
        // linger.
        entry = {};
        for (ID3DXConstantTable* table : {record.vertexConstants, record.pixelConstants}) {
            D3DXHANDLE handle = table ? table->GetConstantByName(nullptr, StandardMatrixNames[i]) : nullptr;
            if (handle) {
                // The vertex table wins: a matrix named in both stages is uploaded to the vertex
                // stage only.
                entry = {true, table, handle};
                break;
            }
        }
    }
}

// The table that declares the name, vertex stage first; null when neither does.
ID3DXConstantTable* FindConstant(const ShaderRecord& record, const char* name, D3DXHANDLE& handle) {
    for (ID3DXConstantTable* table : {record.vertexConstants, record.pixelConstants}) {
        handle = table ? table->GetConstantByName(nullptr, name) : nullptr;
        if (handle) return table;
    }
    return nullptr;
}

void SetFloats(const ShaderRecord& record, const char* name, const float* values, UINT count) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    D3DXHANDLE handle = nullptr;
    ID3DXConstantTable* table = FindConstant(record, name, handle);
    // D3DX writes the values into the device's constant registers at once and the record keeps no
    // copy, so they last only until something else overwrites those registers. A name that neither
    // stage declares is ignored.
    if (device && table) table->SetFloatArray(device, handle, values, count);
}

void SetMatrix(const ShaderRecord& record, const char* name, const float* values, bool transpose) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    D3DXHANDLE handle = nullptr;
    ID3DXConstantTable* table = FindConstant(record, name, handle);
    if (!device || !table) return;
    // The constructor copies sixteen floats, so values must hold that many whichever SetMatrix
    // size was called.
    const D3DXMATRIX matrix(values);
    if (transpose)
        table->SetMatrixTranspose(device, handle, &matrix);
    else
        table->SetMatrix(device, handle, &matrix);
}

}  // namespace

ID3DXBuffer* Graphics::CompileShaderFile(const std::string& file, const char* profile, ID3DXConstantTable** constants,
                                         bool) {
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    const HRESULT result =
        D3DXCompileShaderFromFileA(file.c_str(), nullptr, nullptr, "main", profile, 0, &code, &errors, constants);
    // The compiler may fill this buffer with warnings on success too, so it is released before the
    // result is looked at.
    ReleaseObject(errors);
    if (FAILED(result)) {
        ReleaseObject(code);
        return nullptr;
    }
    return code;
}

ShaderProgram::ShaderProgram() : record(new ShaderRecord) {}

ShaderProgram::~ShaderProgram() {
    // Frees the COM objects and clears boundRecord if it points here, since deleting the record
    // does neither.
    Release();
    delete record;
}

bool ShaderProgram::Load(const std::string& vertexBase, const std::string& pixelBase) {
    Release();
    if (!Graphics::GetDevice()) return false;
    // Stays null when no vertex stage is asked for or none could be made, and then the pixel stage
    // is not held back.
    const char* vertexProfile = nullptr;
    if (!vertexBase.empty())
        record->vertexShader = CreateStage<IDirect3DVertexShader9>(
            vertexBase + ".hlsl_v", VertexProfiles, CreateVertexShader, record->vertexConstants, &vertexProfile);
    const bool vertexIs3 = vertexProfile && std::string(vertexProfile) == "vs_3_0";
    // A 3.0 vertex program pairs only with a 3.0 pixel program, which no profile here makes.
    if (!pixelBase.empty() && Graphics::PixelShadersAvailable && !vertexIs3)
        record->pixelShader = CreateStage<IDirect3DPixelShader9>(pixelBase + ".hlsl_f", PixelProfiles,
                                                                 CreatePixelShader, record->pixelConstants, nullptr);
    // A stage counts as missing only when its name was given. With one name given, the program can
    // load with one shader; with both given and the vertex stage falling back to vs_3_0, the pixel
    // stage is skipped, pixelMissing is true and the whole load fails.
    const bool vertexMissing = !vertexBase.empty() && !record->vertexShader;
    const bool pixelMissing = !pixelBase.empty() && !record->pixelShader;
    if ((!record->vertexShader && !record->pixelShader) || vertexMissing || pixelMissing) {
        Release();
        return false;
    }
    // Needs both constant tables in place, so it comes after the last stage is made.
    FindStandardConstants(*record);
    loaded = true;
    return true;
}

void ShaderProgram::Release() {
    // The entries in standard still point at the tables released below. UploadMatrices reaches
    // them only through boundRecord, and Bind sets that only for a loaded program.
    if (boundRecord == record) boundRecord = nullptr;
    ReleaseObject(record->vertexConstants);
    ReleaseObject(record->pixelConstants);
    ReleaseObject(record->vertexShader);
    ReleaseObject(record->pixelShader);
    loaded = false;
}

void ShaderProgram::Reset() {
    if (boundRecord == record) boundRecord = nullptr;
    *record = ShaderRecord{};
    loaded = false;
}

void ShaderProgram::Bind() {
    IDirect3DDevice9* device = Graphics::GetDevice();
    if (!loaded || !device) {
        Graphics::UnbindShaders();
        return;
    }
    // A stage the program lacks is null here, which returns that stage to the fixed-function
    // pipeline.
    device->SetVertexShader(record->vertexShader);
    device->SetPixelShader(record->pixelShader);
    boundRecord = record;
    UploadMatrices();
}

// Sends the matrices as they are now. SetWorldMatrix, SetViewMatrix and SetProjectionMatrix do not
// call this, so after changing one while a program is bound, call it again before drawing.
void ShaderProgram::UploadMatrices() {
    IDirect3DDevice9* device = Graphics::GetDevice();
    if (!boundRecord || !device) return;
    float projection[16];
    Graphics::GetProjectionMatrix(projection);
    StandardMatrix matrices[StandardMatrixCount];
    ComputeStandardMatrices(Graphics::GetWorldMatrix(), Graphics::GetViewMatrix(), projection, matrices);
    for (int i = 0; i < StandardMatrixCount; ++i) {
        const ShaderRecord::StandardConstant& entry = boundRecord->standard[i];
        if (!entry.found) continue;
        const D3DXMATRIX matrix(matrices[i].value.m);
        if (matrices[i].transposed)
            entry.table->SetMatrixTranspose(device, entry.handle, &matrix);
        else
            entry.table->SetMatrix(device, entry.handle, &matrix);
    }
}

void ShaderProgram::SetFloat(const char* name, const float* values) { SetFloats(*record, name, values, 1); }
void ShaderProgram::SetVector2(const char* name, const float* values) { SetFloats(*record, name, values, 2); }
void ShaderProgram::SetVector3(const char* name, const float* values) { SetFloats(*record, name, values, 3); }
void ShaderProgram::SetVector4(const char* name, const float* values) { SetFloats(*record, name, values, 4); }
void ShaderProgram::SetInt(const char* name, const int* value) {
    IDirect3DDevice9* device = Graphics::GetDevice();
    D3DXHANDLE handle = nullptr;
    ID3DXConstantTable* table = FindConstant(*record, name, handle);
    if (device && table) table->SetInt(device, handle, *value);
}
void ShaderProgram::SetMatrix2(const char* name, const float* values, bool transpose) {
    SetMatrix(*record, name, values, transpose);
}
void ShaderProgram::SetMatrix3(const char* name, const float* values, bool transpose) {
    SetMatrix(*record, name, values, transpose);
}
void ShaderProgram::SetMatrix4(const char* name, const float* values, bool transpose) {
    SetMatrix(*record, name, values, transpose);
}
void ShaderProgram::SetSampler(const char*, int) {}

void Graphics::UnbindShaders() {
    if (IDirect3DDevice9* device = GetDevice()) {
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
    }
    // Cleared even without a device, so a later UploadMatrices does nothing.
    boundRecord = nullptr;
}
