#include "app/Settings.h"

#include "app/StateStack.h"
#include "app/UserFolder.h"
#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "model/Model.h"

#include <cstdio>

namespace {

SettingsRecord& record = Settings::Values();

uint32_t* Words(SettingsRecord& values) { return &values.version; }
const uint32_t* Words(const SettingsRecord& values) { return &values.version; }

static_assert(sizeof(SettingsRecord) == Settings::FileSize, "the record is the file's ten words");

}  // namespace

std::string Settings::GetPath() { return GetUserFolder("Vezirizo") + "\\settings.stuff"; }

void Settings::Reset() {
    record.skyClouds = 2;
    record.value2 = 1;
    record.volumeTerrain = 1;
    record.reflections = 1;
    record.shaderQuality = 2;
    record.postEffect = 1;
    record.value7 = 1;
    record.value8 = 1;
    record.difficulty = 0;
}

void Settings::ToBytes(const SettingsRecord& values, unsigned char (&bytes)[FileSize]) {
    const uint32_t* words = Words(values);
    for (int i = 0; i < WordCount; ++i) {
        for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<unsigned char>(words[i] >> (8 * b));
    }
}

void Settings::FromBytes(SettingsRecord& values, const unsigned char* bytes, int size) {
    uint32_t* words = Words(values);
    for (int i = 0; i < WordCount && (i + 1) * 4 <= size; ++i) {
        const unsigned char* p = bytes + i * 4;
        words[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
}

void Settings::Load() {
    FILE* file = OpenGamePath(GetPath(), "rb");
    if (!file) {
        Reset();
        return;
    }
    unsigned char bytes[FileSize] = {};
    const int size = static_cast<int>(std::fread(bytes, 1, FileSize, file));
    std::fclose(file);

    record.version = 0;
    FromBytes(record, bytes, size < 4 ? size : 4);
    if (record.version != CurrentVersion()) {
        Reset();
        return;
    }
    FromBytes(record, bytes, size);
    if (record.shaderQuality > HighestShaderQuality) record.shaderQuality = HighestShaderQuality;
}

void Settings::Save() {
    const std::string path = GetPath();
    CreateDirectories(path);
    FILE* file = OpenGamePath(path, "wb");
    if (!file) return;
    record.version = CurrentVersion();
    unsigned char bytes[FileSize];
    ToBytes(record, bytes);
    std::fwrite(bytes, 1, FileSize, file);
    std::fclose(file);
}

void Settings::Apply() {
    if (record.shaderQuality < NormalMapShaderQuality)
        Model::UnloadNormalMaps();
    else
        Model::LoadNormalMaps();
    StateStack::Get().NotifyGraphicsSettingsChanged();
}
