// The shipped stats tables name only files that the generator writes, and the vehicles' seats are
// bones of their models.
#include "content/tests/ContentDir.h"
#include "content/tests/MbmCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace content_tests {
namespace {

// The tokens of each counted row: runs of separators count as one.
std::vector<std::vector<std::string>> Rows(const std::string& table, const std::string& separators) {
    std::ifstream file(std::string(KEXO_SOURCE_DIR) + "/data/stats/" + table);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    for (int number = 0; std::getline(file, line); ++number) {
        if (number < 2) continue;
        std::vector<std::string> tokens;
        std::size_t start = line.find_first_not_of(separators);
        while (start != std::string::npos) {
            const std::size_t end = line.find_first_of(separators, start);
            tokens.push_back(line.substr(start, end == std::string::npos ? end : end - start));
            start = end == std::string::npos ? end : line.find_first_not_of(separators, end);
        }
        rows.push_back(tokens);
    }
    return rows;
}

TEST(StatsTables, EveryModelAndIconTheTablesNameIsGenerated) {
    const struct {
        const char* table;
        std::size_t rows;
        int modelColumn;
        const char* modelFolder;
        int iconColumn;
    } tables[] = {
        {"soldiers.txt", 5, 1, "data\\models\\characters\\", -1},
        {"weapons.txt", 7, 2, "data\\models\\weapons\\", 1},
        {"grenades.txt", 1, 2, "data\\models\\projectiles\\", 1},
        {"vehicles.txt", 2, 1, "data\\models\\vehicles\\", -1},
        {"projectiles.txt", 8, 2, "data\\models\\projectiles\\", 1},
    };
    for (const auto& t : tables) {
        const auto rows = Rows(t.table, "\t\r");
        ASSERT_EQ(t.rows, rows.size()) << t.table;
        for (const auto& row : rows) {
            const std::string model = t.modelFolder + row.at(static_cast<std::size_t>(t.modelColumn));
            EXPECT_TRUE(std::filesystem::exists(PathOf(model))) << model;
            if (t.iconColumn < 0) continue;
            // "0" names no icon.
            const std::string icon = row.at(static_cast<std::size_t>(t.iconColumn));
            if (icon == "0") continue;
            EXPECT_TRUE(std::filesystem::exists(PathOf("data\\ui\\" + icon))) << icon;
        }
    }
}

// A weapon fires the projectile of its own row; the heads-up display shows that projectile's picture
// beside the rounds left of every weapon that holds more than one.
TEST(StatsTables, EveryWeaponWithRoundsToCountFiresAProjectileWithAPicture) {
    const auto weapons = Rows("weapons.txt", "\t\r");
    const auto projectiles = Rows("projectiles.txt", "\t\r");
    for (std::size_t kind = 0; kind < weapons.size() && kind < projectiles.size(); ++kind) {
        if (std::stoi(weapons[kind].at(3)) <= 1) continue;  // the clip
        EXPECT_NE("0", projectiles[kind].at(1)) << weapons[kind].at(0) << " fires " << projectiles[kind].at(0);
    }
}

TEST(StatsTables, EveryVehicleSeatIsABoneOfItsModel) {
    for (const auto& row : Rows("vehicles.txt", "\t,()\r")) {
        const CheckedModel model = CheckMbm(ReadWhole(PathOf("data\\models\\vehicles\\" + row.at(1))));
        const std::size_t seats = static_cast<std::size_t>(std::stoi(row.at(6)));
        ASSERT_EQ(7 + seats, row.size()) << row.at(0);
        for (std::size_t seat = 0; seat < seats; ++seat) EXPECT_NE(nullptr, model.Bone(row[7 + seat])) << row[7 + seat];
    }
}

}  // namespace
}  // namespace content_tests
