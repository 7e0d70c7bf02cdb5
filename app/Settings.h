#pragma once

#include "core/SettingsValues.h"

#include <cstdint>
#include <string>

// Reads, saves and applies the settings record (core/SettingsValues.h). The settings file holds its
// ten words, little-endian, in order (40 bytes).
namespace Settings {

constexpr int WordCount = 10;
constexpr int FileSize = WordCount * 4;
constexpr uint32_t CurrentVersion() { return 0x00280005; }
// The settings file in the user folder.
std::string GetPath();
// The defaults to every word but the version.
void Reset();

// Reads the settings file: a missing or empty file gives the defaults, and so does a file of
// another version or one that cannot be read, which is reported and kept aside as
// "settings.stuff.bad"; a short file of the current version gives the defaults for the words it
// does not reach whole, and a longer one is read for its first 40 bytes, both told in the error log.
// A shader quality beyond the highest is lowered to it, since its readers index their shader tables
// with it.
void Load();
// Writes all 40 bytes with the current version, replacing the file only once the new one is
// written whole; a failed save is reported. Shutdown calls it only when Load ran, so values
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
