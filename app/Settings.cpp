/*
 * Keeps the game's settings in one shared record and moves it to and from a small file of 32-bit
 * words. Load checks the version word first, then lays the file's words over the defaults, so
 * whatever the file lacks still has a usable value. Save stamps the current version and writes the
 * whole record. Load and Reset change only the values; Apply must follow for the models and the
 * state stack to take them up.
 */
#include "app/Settings.h"

#include "app/StateStack.h"
#include "app/UserFolder.h"
#include "core/DataFault.h"
#include "core/UserFile.h"
#include "model/Model.h"

#include <cstdio>

namespace {

SettingsRecord& record = Settings::Values();

// The record is seen as a run of words beginning at version, so the order of its members is the
// order in the file.
uint32_t* Words(SettingsRecord& values) { return &values.version; }
const uint32_t* Words(const SettingsRecord& values) { return &values.version; }

static_assert(sizeof(SettingsRecord) == Settings::FileSize, "the record is the file's ten words");

}  // namespace

std::string Settings::GetPath() { return GetUserFolder("Vezirizo") + "\\settings.stuff"; }

// The version word is left alone: Load has checked it by then, and Save sets it itself.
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
        // Lowest byte first, whatever the machine's own order: 0x00280005 is stored as 05 00 28
        // 00.
        for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<unsigned char>(words[i] >> (8 * b));
    }
}

void Settings::FromBytes(SettingsRecord& values, const unsigned char* bytes, int size) {
    uint32_t* words = Words(values);
    // Only whole words are taken. With a size of 10, words 0 and 1 are filled, bytes 8 and 9 are
    // ignored and the later words keep their values.
    for (int i = 0; i < WordCount && (i + 1) * 4 <= size; ++i) {
        const unsigned char* p = bytes + i * 4;
        words[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
}

void Settings::Load() {
    const std::string path = GetPath();
    std::string bytes;
    // One byte more than the record tells a longer file without reading all of it.
    if (UserFile::Read(path, bytes, FileSize + 1) != UserFile::ReadResult::Read) {
        Reset();
        return;
    }
    // The extra byte that may have been read serves only the length test below and is not decoded.
    const int size = bytes.size() < FileSize ? static_cast<int>(bytes.size()) : FileSize;
    const unsigned char* words = reinterpret_cast<const unsigned char*>(bytes.data());

    // Cleared first, so that a file of under four bytes is not judged by the version the record
    // held before.
    record.version = 0;
    FromBytes(record, words, size < 4 ? size : 4);
    if (record.version != CurrentVersion()) {
        // Another version's file (a newer game's, say) must not be saved over: it is kept aside.
        if (!bytes.empty()) {
            char version[16];
            std::snprintf(version, sizeof version, "0x%08X", static_cast<unsigned>(record.version));
            ReportDataFault(path, 0,
                            std::string("the version word is ") + version + ", not 0x00280005; the defaults are used");
            UserFile::KeepAside(path);
        }
        Reset();
        return;
    }
    // The words a short file does not reach would read as 0 (no shader quality) and be saved so.
    Reset();
    FromBytes(record, words, size);
    if (bytes.size() < FileSize) {
        ReportDataFault(path, 0,
                        "the file holds " + std::to_string(bytes.size()) +
                            " bytes of 40; the words it does not reach whole take their defaults");
    } else if (bytes.size() > FileSize) {
        ReportDataFault(path, 0, "the file is longer than 40 bytes; its first 40 are read, the rest is left");
    }
    // Done after the file's words are in, since they can hold any value; lower qualities pass
    // unchanged.
    if (record.shaderQuality > HighestShaderQuality) record.shaderQuality = HighestShaderQuality;
}

void Settings::Save() {
    record.version = CurrentVersion();
    unsigned char bytes[FileSize];
    ToBytes(record, bytes);
    UserFile::Write(GetPath(), std::string(reinterpret_cast<const char*>(bytes), FileSize));
}

void Settings::Apply() {
    // The normal maps are loaded or dropped before the states are notified, so their handlers run
    // with the new choice in place.
    if (record.shaderQuality < NormalMapShaderQuality)
        Model::UnloadNormalMaps();
    else
        Model::LoadNormalMaps();
    StateStack::Get().NotifyGraphicsSettingsChanged();
}
