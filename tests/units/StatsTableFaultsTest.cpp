#include "core/DataFault.h"
#include "tests/units/StatsFolder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A table of the game's own, as lines.
std::vector<std::string> ShippedLines(const std::string& name) {
    std::ifstream in(std::string(SourceRoot) + "/data/stats/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    return cells;
}

std::string Row(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    return line;
}

// The table with its count line counting count rows.
std::string WithCount(const std::string& name, const std::string& count) {
    std::vector<std::string> lines = ShippedLines(name);
    lines[0] = Cells(lines[0])[0] + "\t" + count;
    return Joined(lines);
}

// The table with its first row written rows times, its count line counting count of them.
std::string FirstRowRepeated(const std::string& name, int rows, const std::string& count) {
    const std::vector<std::string> shipped = ShippedLines(name);
    std::vector<std::string> lines = {Cells(shipped[0])[0] + "\t" + count, shipped[1]};
    for (int row = 0; row < rows; ++row) lines.push_back(shipped[2]);
    return Joined(lines);
}

// The table with the named column of the row at index set to value.
std::string WithCell(const std::string& name, int index, const std::string& column, const std::string& value) {
    std::vector<std::string> lines = ShippedLines(name);
    const std::vector<std::string> heading = Cells(lines[1]);
    const auto at = static_cast<std::size_t>(std::find(heading.begin(), heading.end(), column) - heading.begin());
    std::vector<std::string> cells = Cells(lines[static_cast<std::size_t>(index) + 2]);
    cells.at(at) = value;
    lines[static_cast<std::size_t>(index) + 2] = Row(cells);
    return Joined(lines);
}

// The table with the row at index cut after its first columns.
std::string WithRowCut(const std::string& name, int index, std::size_t columns) {
    std::vector<std::string> lines = ShippedLines(name);
    std::vector<std::string> cells = Cells(lines[static_cast<std::size_t>(index) + 2]);
    cells.resize(columns);
    lines[static_cast<std::size_t>(index) + 2] = Row(cells);
    return Joined(lines);
}

struct Table {
    const char* name;
    bool (*load)(const std::string& path);
    std::size_t (*rows)();
};

const Table Soldiers = {"soldiers.txt", LoadSoldierStats, [] { return SoldierTypes.size(); }};
const Table Weapons = {"weapons.txt", LoadWeaponStats, [] { return WeaponTypes.size(); }};
const Table Grenades = {"grenades.txt", LoadGrenadeStats, [] { return GrenadeTypes.size(); }};
const Table Projectiles = {"projectiles.txt", LoadProjectileStats, [] { return ProjectileTypes.size(); }};
const Table Vehicles = {"vehicles.txt", LoadVehicleStats, [] { return VehicleTypes.size(); }};

struct TableFault {
    Table table;
    std::string text;
    std::size_t rows;  // kept
    int line;
    const char* told;
    std::function<bool()> readAs = [] { return true; };  // the value the faulty one is read as
};

// A table whose count, row or value the game cannot take as written keeps what it can, and the
// error log names the file, the line and what was done.
TEST_F(StatsTest, AFaultyTableKeepsWhatItCanAndTellsTheLine) {
    const std::string leavesRows = "the row count 3 leaves this row and any after it unread";
    const TableFault cases[] = {
        {Soldiers, WithCount("soldiers.txt", "-1"), 0, 1, "the row count -1 is not above 0; no rows are read"},
        {Soldiers, WithCount("soldiers.txt", "-2147483648"), 0, 1,
         "the row count -2147483648 is not above 0; no rows are read"},
        {Soldiers, WithCount("soldiers.txt", "0"), 0, 1, "the row count 0 is not above 0; no rows are read"},
        {Soldiers, WithCount("soldiers.txt", "3"), 3, 6, leavesRows.c_str()},
        {Weapons, WithCount("weapons.txt", "-1"), 0, 1, "the row count -1 is not above 0; no rows are read"},
        {Weapons, WithCount("weapons.txt", "-2147483648"), 0, 1,
         "the row count -2147483648 is not above 0; no rows are read"},
        {Weapons, WithCount("weapons.txt", "0"), 0, 1, "the row count 0 is not above 0; no rows are read"},
        {Weapons, WithCount("weapons.txt", "3"), 3, 6, leavesRows.c_str()},
        {Grenades, WithCount("grenades.txt", "-1"), 0, 1, "the row count -1 is not above 0; no rows are read"},
        {Grenades, WithCount("grenades.txt", "-2147483648"), 0, 1,
         "the row count -2147483648 is not above 0; no rows are read"},
        {Grenades, WithCount("grenades.txt", "0"), 0, 1, "the row count 0 is not above 0; no rows are read"},
        {Grenades, FirstRowRepeated("grenades.txt", 5, "3"), 3, 6, leavesRows.c_str()},
        // A grenade cut after its counts is refused as a cut row of the other tables is.
        {Grenades, WithRowCut("grenades.txt", 0, 5), 0, 3, "the row has too few columns; the table ends before it"},
        {Projectiles, WithCell("projectiles.txt", 2, "thrust", "-1"), 8, 5,
         "the thrust -1 is negative and is read as 0", [] { return ProjectileTypes[2].thrust == 0.0f; }},
        // One weapon's bad number costs the value, not the table.
        {Weapons, WithCell("weapons.txt", 0, "speed", "-1"), 7, 3,
         "the projectile speed -1 is negative and is read as 0",
         [] { return WeaponTypes[0].projectileSpeed == 0.0f && ProjectileSpeedInUse(WeaponTypes[0]) == 1.0f; }},
        {Weapons, WithCell("weapons.txt", 0, "speed", "NaN"), 7, 3,
         "column 12 does not begin with a number and is read as 0",
         [] { return ProjectileSpeedInUse(WeaponTypes[0]) == 1.0f; }},
        {Weapons, WithCell("weapons.txt", 1, "clip", "-1"), 7, 4, "the clip size -1 is negative and is read as 0",
         [] { return WeaponTypes[1].clipSize == 0; }},
        {Weapons, WithCell("weapons.txt", 2, "mass", "0"), 7, 5, "the mass 0 is not above 0 and is read as 10",
         [] { return WeaponTypes[2].mass == 10.0f; }},
        // A whole-number column read by the number it starts with is told, not taken as a few digits.
        {Soldiers, WithCell("soldiers.txt", 0, "spare", "3.4e38"), 5, 3,
         "the number 3.4e38 is no whole number and is read as 3", [] { return SoldierTypes[0].reserved == 3; }},
        {Vehicles, WithCell("vehicles.txt", 1, "seats", "3.4e38"), 2, 4,
         "the number 3.4e38 is no whole number and is read as 3", [] { return VehicleTypes[1].seatNames.size() == 3; }},
        {Weapons, WithCell("weapons.txt", 1, "clip", "99999999999"), 7, 4,
         "the number 99999999999 is no whole number and is read as 2147483647"},
        {Grenades, WithCell("grenades.txt", 0, "start", "2x"), 1, 3,
         "the number 2x is no whole number and is read as 2"},
        {Weapons, WithCount("weapons.txt", "7.5"), 7, 1, "the number 7.5 is no whole number and is read as 7"},
    };
    int index = 0;
    for (const TableFault& c : cases) {
        const std::string path = Write(std::to_string(index++) + "-" + c.table.name, c.text);
        SCOPED_TRACE(path);
        ClearTables();
        ASSERT_TRUE(c.table.load(path));
        const std::vector<std::string> reported = ReportedDataFaults();
        const std::string told = path + ":" + std::to_string(c.line) + ": " + c.told + "\n";
        EXPECT_EQ(std::count(reported.begin(), reported.end(), told), 1) << told;
        EXPECT_EQ(c.table.rows(), c.rows);
        if (c.table.rows() == c.rows) {
            EXPECT_TRUE(c.readAs());
        }
    }
}

// The game's own tables are read without a word.
TEST_F(StatsTest, TheShippedTablesTellNothing) {
    const std::size_t before = ReportedDataFaults().size();
    LoadShippedStatsTables();
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(reported.size(), before) << reported.back();
}

}  // namespace
