/*
 * Checks how stats tables are turned from text into the global type lists. Two tests try the
 * number prefixes and the column splitter alone; the others write small tables into the fixture's
 * folder, load them and compare the rows, the values read and the fault log. A load appends to its
 * list, so cases that count rows clear the list first. The fault log outlives a load, so the tests
 * search it for a given text instead of checking its size.
 */
#include "core/DataFault.h"
#include "core/NumberPrefix.h"
#include "tests/SourceRoot.h"
#include "tests/units/StatsFolder.h"
#include "units/StatsTableReader.h"

#include <algorithm>

#include <string>

namespace {

// The two readers stop at different places in the same token: the integer one at the first
// character that is no digit after the sign, the decimal one after the fraction and a complete
// exponent. "1.5e2x" gives 1 and 150, while "2e+" has no exponent digits and stays 2 for both.
TEST(StatsNumberTest, TheLongestNumericPrefixCounts) {
    const struct {
        const char* token;
        // Numbers beyond an int are held at its limits, so 99999999999 gives 2147483647. The
        // lowest int is written as a subtraction in the cases because 2147483648 does not fit an
        // int literal.
        int integer;
        // Held at the largest float, not the largest double: 1e999 gives about 3.4e38, while
        // 99999999999 passes unchanged.
        double decimal;
    } cases[] = {
        {"42", 42, 42.0},
        {"  -7", -7, -7.0},
        {"+3.75", 3, 3.75},
        {"12abc", 12, 12.0},
        {"1.5e2x", 1, 150.0},
        {"2e", 2, 2.0},
        {"2e+", 2, 2.0},
        {".5", 0, 0.5},
        {"-.25e-1", 0, -0.025},
        {"abc", 0, 0.0},
        {"", 0, 0.0},
        {"-", 0, 0.0},
        {".", 0, 0.0},
        {"0x1A", 0, 0.0},
        {"inf", 0, 0.0},
        {"nan", 0, 0.0},
        {"99999999999", 2147483647, 99999999999.0},
        {"-99999999999", -2147483647 - 1, -99999999999.0},
        {"1e999", 1, 3.4028234663852886e38},
        {"-1e999", -1, -3.4028234663852886e38},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.integer, IntegerPrefix(c.token)) << c.token;
        EXPECT_DOUBLE_EQ(c.decimal, DecimalPrefix(c.token)) << c.token;
    }
}

TEST(StatsColumnsTest, RunsOfSeparatorsCountAsOneAndShortRowsAreMarked) {
    // The two leading tabs make no empty column, and the space in "first name" stays because the
    // tab is the only separator given.
    StatsColumns columns("\t\tfirst name\t\t\t7\t2.5", "\t");
    EXPECT_EQ("first name", columns.Text());
    EXPECT_EQ(7, columns.Integer());
    EXPECT_EQ(2.5f, columns.Decimal());
    // Reading the last column does not mark the row as short; only a read past it does. That read
    // also returns 0, so the mark is what tells a missing column from a written 0.
    EXPECT_FALSE(columns.IsShort());
    EXPECT_EQ(0, columns.Integer());
    EXPECT_TRUE(columns.IsShort());
}

TEST_F(StatsTest, SoldierRowsTakeTheirColumnsAndFixedLimbHealth) {
    // A file that cannot be opened is the failing case. An empty file that does open loads as true
    // with no rows, as the next test shows.
    EXPECT_FALSE(LoadSoldierStats(folder + "/none.txt"));
    EXPECT_TRUE(SoldierTypes.empty());
    // The text mixes CR LF and LF ends, doubles a tab, adds columns after the sixth and puts a
    // number with trailing letters in the second row. The third row lies beyond the count of 2 and
    // must not be read.
    ASSERT_TRUE(LoadSoldierStats(Write("soldiers.txt", "soldiers\t2\r\n"
                                                       "heading\r\n"
                                                       "Gunner\t\theroMG.mbm\t3\t100\t5.5\t1.25\t9\t9\t9\t9\t9\r\n"
                                                       "Rocket\theroRL.mbm\t0\t120x\t4\t1\n"
                                                       "Past\tthe\t0\t1\t1\t1\n")));
    ASSERT_EQ(2u, SoldierTypes.size());
    const SoldierType* gunner = GetSoldierType(0);
    EXPECT_EQ("Gunner", gunner->name);
    // The table holds the bare file name; the loader puts the folder in front, with backslashes.
    EXPECT_EQ("data\\models\\characters\\heroMG.mbm", gunner->modelPath);
    EXPECT_EQ(3, gunner->reserved);
    EXPECT_EQ(100.0f, gunner->maxHealth);
    EXPECT_EQ(5.5f, gunner->speed);
    EXPECT_EQ(1.25f, gunner->jumpHeight);
    // The five 9s at the end of the gunner's row must not reach the limbs, whose health does not
    // come from the table.
    const float limbs[] = {50, 50, 25, 50, 25};
    for (int i = 0; i < SoldierType::LimbCount; ++i) EXPECT_EQ(limbs[i], gunner->limbHealth[i]) << i;
    EXPECT_EQ(120.0f, GetSoldierType(1)->maxHealth);
    // An index outside the list gives null on either side, so callers can test the pointer instead
    // of the index.
    EXPECT_EQ(nullptr, GetSoldierType(2));
    EXPECT_EQ(nullptr, GetSoldierType(-1));

    // Loading again appends.
    ASSERT_TRUE(LoadSoldierStats(folder + "/soldiers.txt"));
    // The file's two rows come on top of the two already there, and nothing is replaced.
    EXPECT_EQ(4u, SoldierTypes.size());
}

TEST_F(StatsTest, CountLinesAndShortRowsEndTheTable) {
    // A count that is missing or no number reads as 0 and so leaves the table empty, yet the load
    // still returns true. A short row stops the reading for good: B has four columns, so the
    // complete row C after it is lost as well. An empty line works as a short row.
    const struct {
        const char* text;
        std::size_t rows;
    } cases[] = {
        {"soldiers\t0\nh\nA\tm\t0\t1\t1\t1\n", 0},
        {"soldiers\t-2\nh\nA\tm\t0\t1\t1\t1\n", 0},
        {"soldiers\tmany\nh\nA\tm\t0\t1\t1\t1\n", 0},
        {"soldiers\nh\nA\tm\t0\t1\t1\t1\n", 0},
        {"", 0},
        {"soldiers\t5\nh\nA\tm\t0\t1\t1\t1\n", 1},                                // fewer lines than counted
        {"soldiers\t3\nh\nA\tm\t0\t1\t1\t1\nB\tm\t0\t1\nC\tm\t0\t1\t1\t1\n", 1},  // a short row
        {"soldiers\t2\nh\nA\tm\t0\t1\t1\t1\n\nB\tm\t0\t1\t1\t1\n", 1},            // an empty line
    };
    for (const auto& c : cases) {
        // Without this the rows of the case before would be counted too.
        SoldierTypes.clear();
        EXPECT_TRUE(LoadSoldierStats(Write("soldiers.txt", c.text)));
        EXPECT_EQ(c.rows, SoldierTypes.size()) << c.text;
    }
    // A line longer than a row can be ends the table too.
    SoldierTypes.clear();
    // Row A has its six columns, but 600 more characters put the line past the longest one read.
    // The row is dropped whole instead of being cut to fit, and B is not read after it.
    EXPECT_TRUE(LoadSoldierStats(
        Write("soldiers.txt", "soldiers\t2\nh\nA\tm\t0\t1\t1\t1\t" + std::string(600, 'x') + "\nB\tm\t0\t1\t1\t1\n")));
    EXPECT_TRUE(SoldierTypes.empty());
}

TEST_F(StatsTest, WeaponRowsStoreTheirColumnsAndReadNegativeCountsAsZero) {
    // Damage, mass and the column after them hold 8, 7 and 6, so a swap of neighbouring columns
    // would show.
    ASSERT_TRUE(LoadWeaponStats(Write("weapons.txt", "weapons\t1\nh\n"
                                                     "Gun\tgun.png\tgun.mbm\t30\t150\t240\t1.5\t0.1\t8\t7\t6\t150\n")));
    ASSERT_EQ(1u, WeaponTypes.size());
    const WeaponType& gun = *GetWeaponType(0);
    EXPECT_EQ("Gun", gun.name);
    EXPECT_EQ("data\\ui\\gun.png", gun.iconPath);
    EXPECT_EQ("data\\models\\weapons\\gun.mbm", gun.modelPath);
    EXPECT_EQ(30, gun.clipSize);
    EXPECT_EQ(150, gun.startAmmo);
    EXPECT_EQ(240, gun.maxReserve);
    EXPECT_EQ(1.5f, gun.reloadTime);
    EXPECT_EQ(0.1f, gun.fireInterval);
    EXPECT_EQ(8.0f, gun.damage);
    EXPECT_EQ(7.0f, gun.mass);
    EXPECT_EQ(6.0f, gun.reserved);
    EXPECT_EQ(150.0f, gun.projectileSpeed);

    // Counts are unsigned in the weapon: a negative one reads as 0 and the row is kept. A row cut
    // short is refused.
    const struct {
        // The first three rows each put -1 in one of the count columns and 1 in the other two,
        // which shows that only the bad value changes. The last row has 11 columns instead of 12.
        const char* row;
        std::size_t rows;
        int clipSize, startAmmo, maxReserve;
    } cases[] = {
        {"Gun\ti\tm\t-1\t1\t1\t1\t1\t1\t1\t0\t1", 1, 0, 1, 1},
        {"Gun\ti\tm\t1\t-1\t1\t1\t1\t1\t1\t0\t1", 1, 1, 0, 1},
        {"Gun\ti\tm\t1\t1\t-1\t1\t1\t1\t1\t0\t1", 1, 1, 1, 0},
        {"Gun\ti\tm\t1\t1\t1\t1\t1\t1\t1\t0", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        WeaponTypes.clear();
        ASSERT_TRUE(LoadWeaponStats(Write("weapons.txt", std::string("weapons\t1\nh\n") + c.row + "\n")));
        ASSERT_EQ(c.rows, WeaponTypes.size()) << c.row;
        // A refused row leaves the list empty, so there is no element 0 to look at.
        if (c.rows == 0) continue;
        EXPECT_EQ(c.clipSize, WeaponTypes[0].clipSize) << c.row;
        EXPECT_EQ(c.startAmmo, WeaponTypes[0].startAmmo) << c.row;
        EXPECT_EQ(c.maxReserve, WeaponTypes[0].maxReserve) << c.row;
    }
}

// Each damaged table is reported once with its file, the 1-based line and the reason.
TEST_F(StatsTest, WhatATableLosesIsReportedWithItsLine) {
    // Longer than the 499 characters that the reason for the count line names.
    const std::string longLine(600, 'x');
    const struct {
        const char* name;
        std::string text;
        int line;
        const char* reason;
    } cases[] = {
        {"count.txt", longLine + "\nh\nA\tm\t0\t1\t1\t1\n", 1, "count line is longer than 499"},
        {"heading.txt", "soldiers\t1\n" + longLine + "\nA\tm\t0\t1\t1\t1\n", 2, "heading line is longer"},
        {"few.txt", "soldiers\t5\nh\nA\tm\t0\t1\t1\t1\n", 4, "file ends before the row; 5 rows were counted, 1"},
        {"short.txt", "soldiers\t2\nh\nA\tm\t0\t1\t1\t1\nB\tm\t0\n", 4, "too few columns"},
        {"word.txt", "soldiers\t1\nh\nA\tm\t0\tabc\t1\t1\n", 3, "does not begin with a number"},
        {"empty.txt", "", 1, "file ends before the count line"},
        {"huge.txt", "soldiers\t1\nh\nA\tm\t0\t1e999\t1\t1\n", 3,
         "the number 1e999 is beyond a float's range and is read as 3.40282e+38"},
        {"backward.txt", "soldiers\t1\nh\nA\tm\t0\t1\t-2.5\t1\n", 3, "the speed -2.5 is negative and is read as 0"},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.name, c.text);
        EXPECT_TRUE(LoadSoldierStats(path));
        // The second load meets the same fault again. The count of 1 below holds only if a fault
        // already told is not added a second time.
        EXPECT_TRUE(LoadSoldierStats(path));
        // Each case has a file name of its own, so this start keeps the faults of the other cases
        // out of the count.
        const std::string start = path + ":" + std::to_string(c.line) + ": ";
        const std::vector<std::string> reported = ReportedDataFaults();
        const auto matching = std::count_if(reported.begin(), reported.end(), [&](const std::string& text) {
            // Searching backwards from position 0 can only match at the very start, which makes
            // this a prefix test. The reason may stand anywhere after it.
            return text.rfind(start, 0) == 0 && text.find(c.reason) != std::string::npos;
        });
        EXPECT_EQ(1, matching) << c.name;
    }
    const std::string missing = folder + "/none.txt";
    EXPECT_FALSE(LoadSoldierStats(missing));
    const std::vector<std::string> reported = ReportedDataFaults();
    // A file that cannot be opened has no line to name, so the message goes straight from the path
    // to the reason.
    EXPECT_EQ(1, std::count(reported.begin(), reported.end(), missing + ": the file cannot be opened\n"));
}

// A table saved with lone CRs (an old Macintosh editor's line ends) keeps its rows, as do CR LF
// and LF tables: the game must not start without its soldiers.
TEST_F(StatsTest, EveryKindOfLineEndEndsALine) {
    // CR LF has to count as one end. Taken as two, it would put an empty line after the count
    // line; that would pass for the heading, and "h" would then be a row with too few columns.
    for (const char* end : {"\r", "\r\n", "\n"}) {
        SoldierTypes.clear();
        const std::string e = end;
        ASSERT_TRUE(LoadSoldierStats(
            Write("soldiers.txt", "soldiers\t2" + e + "h" + e + "A\tm\t0\t100\t4\t1" + e + "B\tm\t0\t50\t2\t1" + e)));
        // For the ends of one character, end[1] is the string's closing zero, so reading it is
        // valid.
        ASSERT_EQ(SoldierTypes.size(), 2u) << "line end " << int(end[0]) << " " << int(end[1]);
        EXPECT_EQ(SoldierTypes[1].name, "B");
        EXPECT_EQ(SoldierTypes[1].speed, 2.0f);
    }
}

// Speeds that would run soldiers, grenades and shots backwards are read as 0 and reported; a weapon
// without a forward projectile speed is kept, its shots fired at the least speed.
TEST_F(StatsTest, NegativeSpeedsAreReadAsZero) {
    ASSERT_TRUE(LoadSoldierStats(Write("soldiers.txt", "soldiers\t1\nh\nA\tm\t0\t100\t-4\t1\n")));
    ASSERT_EQ(SoldierTypes.size(), 1u);
    EXPECT_EQ(SoldierTypes[0].speed, 0.0f);
    // The throw speed is the eighth column, here -14.
    const std::string grenades = Write("grenades.txt", "grenades\t1\nh\nfrag\tg.png\tg.mbm\t2\t4\t1\t60\t-14\t3\n");
    ASSERT_TRUE(LoadGrenadeStats(grenades));
    ASSERT_EQ(GrenadeTypes.size(), 1u);
    EXPECT_EQ(GrenadeTypes[0].throwSpeed, 0.0f);
    ASSERT_TRUE(LoadWeaponStats(Write("weapons.txt", "weapons\t1\nh\nGun\ti\tm\t1\t1\t1\t1\t1\t1\t2\t0\t-30\n")));
    ASSERT_EQ(WeaponTypes.size(), 1u);
    EXPECT_EQ(WeaponTypes[0].projectileSpeed, 0.0f);
    // The stored speed stays 0 and the least speed is applied only when it is asked for. Code that
    // fires shots must go through this function instead of reading the field.
    EXPECT_EQ(ProjectileSpeedInUse(WeaponTypes[0]), 1.0f);
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(1, std::count(reported.begin(), reported.end(),
                            grenades + ":3: the throw speed -14 is negative and is read as 0\n"));
}

// Values that would divide by zero or fill memory later are replaced or bounded as they are read.
TEST_F(StatsTest, WeaponsWithoutMassWeighAsACrateAndGrenadeCountsPastACarryAreHeld) {
    // The three ways to end up without a mass above 0: a written zero, a negative number and a
    // word, which reads as 0.
    for (const char* mass : {"0", "-2", "abc"}) {
        WeaponTypes.clear();
        ASSERT_TRUE(LoadWeaponStats(
            Write("weapons.txt", std::string("weapons\t1\nh\nGun\ti\tm\t1\t1\t1\t1\t1\t1\t") + mass + "\t0\t1\n")));
        ASSERT_EQ(WeaponTypes.size(), 1u) << mass;
        EXPECT_EQ(WeaponTypes[0].mass, 10.0f) << mass;
    }
    // The start count lies far above the upper bound and the greatest count below zero, so one row
    // tries both ends: 2000000000 becomes 100 and -5 becomes 0.
    const std::string path =
        Write("grenades.txt", "grenades\t1\nh\nfrag\tg.png\tg.mbm\t2000000000\t-5\t1\t60\t14\t3\n");
    ASSERT_TRUE(LoadGrenadeStats(path));
    ASSERT_EQ(1u, GrenadeTypes.size());
    EXPECT_EQ(100, GrenadeTypes[0].startCount);
    EXPECT_EQ(0, GrenadeTypes[0].maxCount);
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(1,
              std::count(reported.begin(), reported.end(), path + ":3: the start count 2000000000 is read as 100\n"));
}

TEST_F(StatsTest, VehicleRowsSplitOnCommasAndParentheses) {
    // Commas and parentheses separate columns here just as tabs do, so "(1,2,3,4)" fills four
    // columns. A space does not separate, which keeps "Rear Gunner" one seat.
    ASSERT_TRUE(LoadVehicleStats(Write("vehicles.txt", "vehicles\t1\nh\n"
                                                       "Buggy\tbuggy.mbm\t(1,2,3,4)\t2\t(Driver,Rear Gunner)\n")));
    ASSERT_EQ(1u, VehicleTypes.size());
    const VehicleType& buggy = *GetVehicleType(0);
    EXPECT_EQ("Buggy", buggy.name);
    EXPECT_EQ("data\\models\\vehicles\\buggy.mbm", buggy.modelPath);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<float>(i + 1), buggy.reserved[i]) << i;
    EXPECT_EQ((std::vector<std::string>{"Driver", "Rear Gunner"}), buggy.seatNames);

    // A seat count the names do not bear keeps the row with the seats it names, so that the rows
    // after it keep their numbers; a row cut before its count ends the table.
    const struct {
        const char* row;
        bool kept;
        std::size_t seats;
        // Null where no message is looked for: a count of 0 seats is taken as written.
        const char* told;
    } seatCases[] = {
        {"V\tv.mbm\t1\t2\t3\t4\t0", true, 0, nullptr},
        {"V\tv.mbm\t1\t2\t3\t4\t-1\t(A)", true, 0, "the seat count -1 is negative and is read as 0"},
        {"V\tv.mbm\t1\t2\t3\t4\t3\t(A,B)", true, 2,
         "the seat count 3 is more than the 2 seat names written; 2 seats are read"},
        {"V\tv.mbm\t1\t2\t3\t4\t2147483647\t(A,B)", true, 2,
         "the seat count 2147483647 is more than the 2 seat names written; 2 seats are read"},
        {"V\tv.mbm\t1\t2\t3", false, 0, "the row has too few columns; the table ends before it"},
    };
    for (const auto& c : seatCases) {
        VehicleTypes.clear();
        // The second row is the same in each case and shows what becomes of the rows after a bad
        // one. It must stay at index 1 when the first row is kept and must not be read when the
        // first is refused.
        const std::string path =
            Write("vehicles.txt", std::string("vehicles\t2\nh\n") + c.row + "\n" + "W\tw.mbm\t1\t2\t3\t4\t1\tDriver\n");
        ASSERT_TRUE(LoadVehicleStats(path));
        ASSERT_EQ(c.kept ? 2u : 0u, VehicleTypes.size()) << c.row;
        if (c.kept) {
            // The names written bound the seats, whatever the count says: 3 and 2147483647 with
            // "(A,B)" both give 2.
            EXPECT_EQ(c.seats, VehicleTypes[0].seatNames.size()) << c.row;
            EXPECT_EQ(std::vector<std::string>{"Driver"}, VehicleTypes[1].seatNames) << c.row;
        }
        if (c.told) {
            const std::vector<std::string> reported = ReportedDataFaults();
            EXPECT_EQ(1, std::count(reported.begin(), reported.end(), path + ":3: " + c.told + "\n")) << c.row;
        }
    }
}

TEST_F(StatsTest, ProjectileIconsOfZeroKeepNoPrefix) {
    // The values 1 to 6 in the first row check the order of the columns. The icons try a lone 0, a
    // plain file name and a name that merely starts with 0; only the plain one gets the folder in
    // front.
    ASSERT_TRUE(LoadProjectileStats(Write("projectiles.txt", "projectiles\t3\nh\n"
                                                             "bolt\t0\tbolt.mbm\t1\t2\t3\t4\t5\t6\n"
                                                             "rocket\trocket.png\trocket.mbm\t5\t0\t20\t0\t0.5\t0\n"
                                                             "spark\t0spark.png\ts.mbm\t0\t0\t0\t0\t0\t1\n")));
    ASSERT_EQ(3u, ProjectileTypes.size());
    const ProjectileType& bolt = *GetProjectileType(0);
    EXPECT_EQ("0", bolt.iconPath);
    EXPECT_EQ("data\\models\\projectiles\\bolt.mbm", bolt.modelPath);
    EXPECT_EQ(1.0f, bolt.mass);
    EXPECT_EQ(2.0f, bolt.flameSpread);
    EXPECT_EQ(3.0f, bolt.thrust);
    EXPECT_EQ(4.0f, bolt.restitution);
    EXPECT_EQ(5.0f, bolt.drag);
    EXPECT_EQ(6.0f, bolt.gravityScale);
    EXPECT_EQ("data\\ui\\rocket.png", GetProjectileTypeIcon(1));
    EXPECT_EQ("0spark.png", GetProjectileTypeIcon(2));
    // Index 3 is one past the last row and gives an empty path.
    EXPECT_EQ("", GetProjectileTypeIcon(3));

    // Drag without mass would divide by zero in flight: the row is given a mass.
    ProjectileTypes.clear();
    // The mass column is 0 and the drag is 1; the mass is expected to be read as 1.
    ASSERT_TRUE(LoadProjectileStats(Write("projectiles.txt", "projectiles\t1\nh\nx\t0\tx.mbm\t0\t0\t0\t0\t1\t0\n")));
    ASSERT_EQ(ProjectileTypes.size(), 1u);
    EXPECT_EQ(ProjectileTypes[0].mass, 1.0f);
}

TEST_F(StatsTest, TheShippedTablesHoldEveryTypeTheGameUses) {
    // The counts below are exact for all lists but the vehicles, so a row added to one of those
    // data tables needs its number changed here too.
    LoadShippedStatsTables();
    EXPECT_EQ(5u, SoldierTypes.size());
    EXPECT_EQ(7u, WeaponTypes.size());
    EXPECT_EQ(1u, GrenadeTypes.size());
    EXPECT_EQ(8u, ProjectileTypes.size());
    ASSERT_GE(VehicleTypes.size(), 2u);
    for (const VehicleType& vehicle : VehicleTypes) {
        EXPECT_FALSE(vehicle.seatNames.empty()) << vehicle.name;
        // The reader itself accepts spaces in seat names, so this is a rule for the shipped data
        // alone.
        for (const std::string& seat : vehicle.seatNames) EXPECT_EQ(std::string::npos, seat.find(' ')) << seat;
    }
    // Weapons without ammunition and the flag aside, a weapon starts with at least a full clip.
    for (int kind : {1, 2, 3, 5}) EXPECT_GE(WeaponTypes[kind].startAmmo, WeaponTypes[kind].clipSize) << kind;
}

}  // namespace
