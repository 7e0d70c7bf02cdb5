#pragma once

#include <cstdint>

// The player's graphics and game options: ten unsigned words, zero until the settings file is
// read (app/Settings.h reads, saves and applies them). Every floor may read them here.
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

constexpr uint32_t HighestShaderQuality = 3;
constexpr uint32_t NormalMapShaderQuality = 2;  // lower qualities draw without normal maps

// The one global record.
SettingsRecord& Values();

// The shader quality chosen, 0..3, as the drawing compares it.
inline int ShaderQuality() { return static_cast<int>(Values().shaderQuality); }

}  // namespace Settings
