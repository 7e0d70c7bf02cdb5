/*
 * Reads the shipped menu layouts and checks them against the widget ids listed here. Each file
 * must also come out byte for byte the same when its rows are written again, so an edit by hand
 * has to keep the writer's exact format.
 */
#include "frontend/menu/MenuLayoutFile.h"
#include "tests/SourceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

// Every layout file the screens load, with the widget ids they act on or anchor to.
const struct {
    const char* file;
    // The ids a file must hold at least; further ids in the file are accepted.
    std::set<int> ids;
} Layouts[] = {
    {"CTitle.txt", {2, 4, 5}},
    {"CGameUI_Regular.txt", {1, 2, 3, 5, 7, 8, 9, 10, 11, 12}},
    {"CGameUI_Pause.txt", {1, 2, 6}},
    {"CGameUI_Gameover.txt", {1, 2}},
    {"Options.txt", {1, 2, 3, 4, 5}},
    {"GameSettings.txt", {1, 101}},
    {"GraphicSettings.txt", {1, 101, 102, 103, 104, 105, 106}},
    {"SoundSettings.txt", {1}},
    {"ControlSettings.txt", {1}},
    {"Profile.txt", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 201}},
    {"GameTypes.txt", {1, 102, 201, 202, 203}},
    {"Missions.txt", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 102, 501, 601, 602, 603, 604}},
    {"CLevelEditor.txt", {1, 3, 4, 5, 6, 8, 9, 101, 102, 103, 104, 105, 106, 107, 302}},
};

TEST(MenuData, EveryLayoutHoldsItsScreensWidgetsAndIsWrittenAsTheGameWritesIt) {
    for (const auto& layout : Layouts) {
        SCOPED_TRACE(layout.file);
        // Binary mode keeps the line endings as they are on disk, which the comparison with the
        // written text depends on.
        std::ifstream file(std::string(SourceRoot) + "/data/menu/" + layout.file, std::ios::binary);
        ASSERT_TRUE(file);
        std::stringstream text;
        text << file.rdbuf();
        std::vector<MenuLayoutRow> rows;
        ASSERT_TRUE(ReadMenuLayout(text.str(), rows));
        std::set<int> ids;
        // The insert reports false for an id already seen, so duplicates fail here.
        for (const MenuLayoutRow& row : rows) EXPECT_TRUE(ids.insert(row.id).second) << "id " << row.id << " twice";
        for (int id : layout.ids) EXPECT_TRUE(ids.count(id)) << "id " << id;
        EXPECT_EQ(text.str(), WriteMenuLayout(rows));
    }
}

TEST(MenuData, TheRegularHudLayoutNamesItsPartsLabel) {
    std::ifstream file(std::string(SourceRoot) + "/data/menu/CGameUI_Regular.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<MenuLayoutRow> rows;
    ReadMenuLayout(text.str(), rows);
    int parts = 0;
    // Counting all rows, not stopping at the first match, makes a second such label fail too.
    for (const MenuLayoutRow& row : rows) parts += row.text == "Parts" ? 1 : 0;
    EXPECT_EQ(1, parts);
}

}  // namespace
