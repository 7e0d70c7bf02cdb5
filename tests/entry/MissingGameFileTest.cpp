/*
 * Checks that App::MissingGameFile names the one needed file that is absent and returns an empty
 * string when none is. The fixture writes a small complete game folder under the temporary
 * directory and makes it the working folder, because the paths asked about are relative. The test
 * loads the soldier table, then moves each needed file aside in turn, compares the answer and the
 * reported data faults, and puts the file back.
 */
#include "core/DataFault.h"
#include "entry/App.h"
#include "units/SoldierType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A game folder that holds every file the game cannot be played without, the working folder while
// a test runs.
class MissingGameFileTest : public testing::Test {
protected:
    void SetUp() override {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        folder = std::filesystem::temp_directory_path() / ("kexo_game_files_" + std::to_string(stamp));
        previousFolder = std::filesystem::current_path();
        const std::string table = "rows\t1\nheading\nrow\n";
        const std::string soldiers = "soldiers\t2\nname\tmodel\tspare\thealth\tspeed\tjump\n"
                                     "Gunner\theroMG.mbm\t0\t100\t5.0\t1.2\n"
                                     "Medic\theroMD.mbm\t0\t90\t5.0\t1.2\n";
        for (const auto& [path, text] : std::vector<std::pair<std::string, std::string>>{
                 {"data/stats/soldiers.txt", soldiers},
                 {"data/stats/weapons.txt", table},
                 {"data/stats/grenades.txt", table},
                 {"data/stats/vehicles.txt", table},
                 {"data/stats/projectiles.txt", table},
                 {"data/models/characters/heroMG.mbm", "model"},
                 {"data/models/characters/heroMD.mbm", "model"},
                 {"data/levels/title.txt", "Terrain\ncnt: 1\nfilename\ndata\\models\\land\\titleland.mbm\n"},
                 {"data/levels/land02.txt",
                  "Soldiers\ncnt: 0\nh\n\nTerrain\ncnt: 1\nfilename\ndata\\models\\land\\l2.mbm\n"},
                 {"data/models/land/titleland.mbm", "land"},
                 {"data/models/land/l2.mbm", "land"},
             }) {
            std::filesystem::create_directories((folder / path).parent_path());
            // The temporary stream closes at the end of this statement, so the text is written out
            // before anything looks for the file.
            std::ofstream(folder / path, std::ios::binary) << text;
        }
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        SoldierTypes.clear();
        // The folder is left before it is deleted, since some platforms refuse to remove the
        // working folder.
        std::filesystem::current_path(previousFolder);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::filesystem::path previousFolder;
};

TEST_F(MissingGameFileTest, EachFileTheGameNeedsStopsTheStartWhenItIsMissing) {
    const char* const needed[] = {
        "data\\stats\\soldiers.txt",  "data\\stats\\weapons.txt",     "data\\stats\\grenades.txt",
        "data\\stats\\vehicles.txt",  "data\\stats\\projectiles.txt", "data\\models\\characters\\heroMD.mbm",
        "data\\levels\\title.txt",    "data\\levels\\land02.txt",     "data\\models\\land\\titleland.mbm",
        "data\\models\\land\\l2.mbm",
    };
    // In this folder heroMD.mbm is named only by the Medic row, so the table is loaded before that
    // model is expected to be missed.
    ASSERT_TRUE(LoadSoldierStats("data\\stats\\soldiers.txt"));
    EXPECT_EQ("", App::MissingGameFile());
    for (const char* path : needed) {
        SCOPED_TRACE(path);
        std::string native = path;
        std::replace(native.begin(), native.end(), '\\', '/');
        const std::filesystem::path aside = native + ".aside";
        std::filesystem::rename(native, aside);
        const std::string reason = "the file cannot be opened, and the game cannot be played without it";
        EXPECT_EQ(std::string(path) + ": " + reason, App::MissingGameFile());
        const std::vector<std::string> reported = ReportedDataFaults();
        // Faults are matched by their whole text, so those reported for other paths in earlier
        // rounds do not change this count.
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(), std::string(path) + ": " + reason + "\n"));
        // Put back before the next round, so that one file at a time is missing.
        std::filesystem::rename(aside, native);
    }
    EXPECT_EQ("", App::MissingGameFile());
}

}  // namespace
