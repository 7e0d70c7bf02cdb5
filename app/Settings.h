#pragma once

#include <cstdint>
#include <string>

// The player's graphics and game options: ten unsigned words, zero until Settings::Load. The
// settings file holds the same ten words, little-endian, in this order (40 bytes).
struct SettingsRecord {
    uint32_t version;        // Settings::CurrentVersion() in a file the game may use
    uint32_t skyClouds;      // 0 plain sky, else clouds
    uint32_t value2;         // kept and saved
    uint32_t volumeTerrain;  // non-zero: volume-textured terrain
    uint32_t reflections;    // 0 none, 1 one cube face per frame, 2 or more all six
    uint32_t shaderQuality;  // 0..3
    uint32_t postEffect;     // non-zero: the post effect
    uint32_t value7;         // kept and saved
    uint32_t value8;         // kept and saved
    uint32_t difficulty;     // bot skill: 0, 1, 2, anything else the highest
};

namespace Settings {

constexpr int WordCount = 10;
constexpr int FileSize = WordCount * 4;
constexpr uint32_t HighestShaderQuality = 3;
constexpr uint32_t NormalMapShaderQuality = 2;  // lower qualities draw without normal maps

// The one global record.
SettingsRecord& Values();

constexpr uint32_t CurrentVersion() { return 0x00280005; }
// The settings file in the user folder.
std::string GetPath();
// The defaults to every word but the version.
void Reset();

// Reads the settings file: a missing file or another version gives the defaults, and so does a
// file that cannot be read, which is kept aside as "settings.stuff.bad"; a short file of the
// current version leaves the words it does not reach as they were. A shader quality beyond the
// highest is lowered to it, since its readers index their shader tables with it.
void Load();
// Writes all 40 bytes with the current version, replacing the file only once the new one is
// written whole; a failed save is skipped silently. Shutdown calls it only when Load ran, so values
// never read from the file never replace it.
void Save();
// Re-applies the graphics words after a change: the models' normal maps (unloaded below
// NormalMapShaderQuality), then every screen.
void Apply();

// The record as the file's bytes, and back. FromBytes takes the whole words that size holds and
// leaves the others as they were.
void ToBytes(const SettingsRecord& record, unsigned char (&bytes)[FileSize]);
void FromBytes(SettingsRecord& record, const unsigned char* bytes, int size);

}  // namespace Settings
