#pragma once

// The level targets reach the land through the level, as the game does: the process works in its
// own folder in /dev/shm (CollisionFuzz::Prepare), where a level names the land "land.mbm", whose
// caches the land build writes under gen\terrain and gen\data\collision. Each input starts without
// the caches an earlier one left, so that it plays the same whenever it runs.
#include "fuzz/CollisionFuzz.h"
#include "render/Graphics.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace LandFuzz {

// The game path of the land every fuzzed level names.
constexpr const char* LandPath = "land.mbm";

// Splits the input at the first line holding only the marker: the part before, and the part after
// (empty without the marker).
inline void SplitAt(const uint8_t* data, std::size_t size, const std::string& marker, std::string& before,
                    std::string& after) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string line = "\n" + marker + "\n";
    const std::size_t at = text.find(line);
    before = at == std::string::npos ? text : text.substr(0, at + 1);
    after = at == std::string::npos ? std::string() : text.substr(at + line.size());
}

// A device over the host's GL stand-in, as the game has while it loads: the land's meshes are
// made in vertex and index buffers, and without them no land builds or reads back.
inline void MakeDeviceOnce() {
    static const bool made = [] {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 64;
        setup.height = 64;
        return Graphics::CreateDevice(nullptr, &setup);
    }();
    (void)made;
}

// Once per process the folder and the device; then, for each input, the land's caches removed and
// the folders made again.
inline void FreshFolder() {
    CollisionFuzz::Prepare();
    MakeDeviceOnce();
    std::error_code ignored;
    std::filesystem::remove_all("gen", ignored);
    Model::ClearCache();
    for (const char* folder : {"gen", "gen/data", "gen/data/collision", "gen/terrain", "gen/terrain/collision"}) {
        mkdir(folder, 0700);
    }
}

// Writes the text as the named file of the working folder (or removes the file for an empty text).
inline void WriteFile(const std::string& name, const std::string& text) {
    if (text.empty()) {
        std::error_code ignored;
        std::filesystem::remove(name, ignored);
        return;
    }
    FuzzFiles::Write(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The game path of a level of nothing but a small sloped land (the level target's seed
// "level-on-its-own-land"), for the targets whose soldiers must stand on ground to play: written
// once, its caches built by the first load.
inline std::string GroundLevel() {
    static const std::string path = [] {
        FreshFolder();
        std::ifstream seed(std::string(KEXO_SOURCE_DIR) + "/fuzz/seeds/level_fuzz/level-on-its-own-land",
                           std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(seed)), std::istreambuf_iterator<char>());
        std::string level, land;
        SplitAt(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "%%land", level, land);
        if (land.empty()) std::abort();
        WriteFile(LandPath, land);
        WriteFile("ground.txt", std::string("Terrain\ncnt: 1\nfilename\n") + LandPath + "\n\n");
        return std::string("ground.txt");
    }();
    return path;
}

}  // namespace LandFuzz
