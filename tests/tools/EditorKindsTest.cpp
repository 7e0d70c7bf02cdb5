/*
 * Checks how editor texts become kind and type numbers, and how a model list file is split into
 * named lists. The two text lookups are pure table checks. The model list test writes a small
 * file, loads it, deletes it and loads the same path again.
 */
#include "tools/EditorKinds.h"
#include "tools/ModelLists.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

TEST(EditorKindsTest, KindNamesMapToTheirNumbersAndOtherTextsToNone) {
    const std::pair<const char*, int> table[] = {{"Soldier", 0},  {"Generic", 1}, {"Vehicle", 2}, {"Terrain", 3},
                                                 {"Grenade", 4},  {"Weapon", 5},  {"Goal", 6},    {"Water", 7},
                                                 {"Grass", 8},    {"Tree", 9},    {"Flag", 10},   {"ControlPoint", 11},
                                                 {"soldier", -1}, {"Trees", -1},  {"", -1}};
    for (const auto& [text, kind] : table) EXPECT_EQ(ObjectKindFromText(text), kind) << text;
}

TEST(EditorKindsTest, SoldierTypesComeFromTheWeaponNames) {
    // Unknown text falls back to 0, the same number as Machine Gun, so a caller can't tell the two
    // apart. A different case or a trailing space is enough to miss.
    const std::pair<const char*, int> table[] = {
        {"Machine Gun", 0},      {"Rocket Launcher", 1}, {"Flame Thrower", 2},     {"Sword", 3},
        {"Grenade Launcher", 4}, {"sword", 0},           {"Grenade Launcher ", 0}, {"", 0}};
    for (const auto& [text, type] : table) EXPECT_EQ(SoldierTypeFromText(text), type) << text;
}

TEST(ModelListsTest, SectionsAreReadByNameAndAMissingOneLeavesItsListEmpty) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kexo_models_" + std::to_string(stamp) + ".txt")).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load opens it. A name ends at a tab or comma, and "(rock)" is read as "rock".
    std::ofstream(path, std::ios::binary) << "SoldierModels\ncnt: 2\nname\nSword\t1\nMachine Gun,x\n\n"
                                             "GenericModels\ncnt: 3\nname\ncrate\n(rock)\nwall\n\n"
                                             "TerrainModels\ncnt: 1\nname\nland03\n";
    const ModelLists lists = ModelLists::Load(path);
    std::filesystem::remove(path);
    EXPECT_EQ(lists.generic, (std::vector<std::string>{"crate", "rock", "wall"}));
    EXPECT_EQ(lists.terrain, (std::vector<std::string>{"land03"}));
    EXPECT_TRUE(lists.vehicles.empty());
    EXPECT_EQ(lists.soldiers, (std::vector<std::string>{"Sword", "Machine Gun"}));
    // The file is gone by now, so a failed open must give empty lists.
    EXPECT_TRUE(ModelLists::Load(path).generic.empty());
}
