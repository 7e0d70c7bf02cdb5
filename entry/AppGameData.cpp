/*
 * Loads the game data in one fixed sequence and afterwards checks that the files the game depends
 * on can be opened. Both steps go through the same list of stats tables, so a table added there is
 * loaded and checked alike. The check only opens files and does not judge their contents, apart
 * from reading each needed level far enough to find its terrain.
 */
#include "app/DebugPane.h"
#include "app/Joystick.h"
#include "app/Profiles.h"
#include "app/Settings.h"
#include "core/DataFault.h"
#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "core/SectionReader.h"
#include "core/TextLine.h"
#include "entry/App.h"
#include "frontend/CGame.h"
#include "frontend/CTitle.h"
#include "model/AnimationLibrary.h"
#include "model/BonePool.h"
#include "model/UiModel.h"
#include "physics/collision/BlockPool.h"
#include "render/Image.h"
#include "sound/EventSounds.h"
#include "units/ProjectileType.h"
#include "units/SoldierType.h"
#include "units/VehicleType.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"
#include "world/LevelRow.h"
#include "world/Tree.h"

#include <fstream>

namespace {

// Each path is paired with the function that reads it; the tables load in the order given here.
const struct {
    const char* path;
    bool (*load)(const std::string&);
} StatsTables[] = {
    {"data\\stats\\soldiers.txt", LoadSoldierStats},       {"data\\stats\\weapons.txt", LoadWeaponStats},
    {"data\\stats\\grenades.txt", LoadGrenadeStats},       {"data\\stats\\vehicles.txt", LoadVehicleStats},
    {"data\\stats\\projectiles.txt", LoadProjectileStats},
};

// The stream closes again on return, so nothing stays open after the check.
bool Opens(const std::string& path) {
    std::ifstream stream;
    return OpenGameStream(stream, path);
}

// The model named by the level's first "Terrain" row; empty when the level names none.
std::string TerrainOf(const std::string& levelPath) {
    std::ifstream stream;
    std::string row;
    if (!OpenGameStream(stream, levelPath) || !FindLine(stream, "Terrain")) return {};
    int count = 0;
    ReadIntValue(stream, count);
    if (count < 1 || !ReadTextLine(stream, row)) return {};
    return LevelRow(row).Text();
}

}  // namespace

void App::LoadGameData() {
    CreateDirectories("gen\\data\\collision\\rar");
    ImageLib::Startup();
    Settings::Load();
    DebugPane::Create();
    BonePool::Create();
    CreateCollisionPools();
    LoadEventSounds();
    Tree::LoadTemplates();
    // The loaders' results are not looked at here; a table that does not open is found by
    // MissingGameFile.
    for (const auto& table : StatsTables) table.load(table.path);
    CreateUiGlobals();
    AnimationLibrary::LoadList();
    Profiles::Load();
    Joystick::Start();
}

std::string App::MissingGameFile() {
    std::vector<std::string> needed;
    for (const auto& table : StatsTables) needed.emplace_back(table.path);
    for (const SoldierType& type : SoldierTypes) needed.push_back(type.modelPath);
    for (const char* level : {CTitle::TitleLevel, CGame::DefaultLevel}) {
        needed.emplace_back(level);
        // A level that cannot be opened gives no terrain, but the level itself is already in the
        // list and is reported.
        const std::string terrain = TerrainOf(level);
        if (!terrain.empty()) needed.push_back(terrain);
    }
    // The order of the list decides which file is named when several are missing: stats tables,
    // soldier models, then each level before its terrain.
    for (const std::string& path : needed) {
        if (Opens(path)) continue;
        const std::string reason = "the file cannot be opened, and the game cannot be played without it";
        ReportDataFault(path, 0, reason);
        return path + ": " + reason;
    }
    return {};
}
