/*
 * Writes small level files, loads them into a world and checks what came out: the number of
 * objects, the values of their fields and the faults told. Section builds the text, CountsOf sums
 * up the loaded world, and one comparison of Counts then covers a whole level. Faulty rows and
 * counts are tried as well, where a load is expected to succeed, keep the good rows and name the
 * file's line for the others. The later tests load the game's own levels from the repository, so
 * they depend on those files, and step the world to show that it still runs.
 */
#include "core/DataFault.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace {

// A section as the level editor writes it: name, count, header, rows, an empty line.
std::string Section(const std::string& name, std::initializer_list<std::string> rows, int count = -1) {
    std::string text =
        name + "\ncnt: " + std::to_string(count < 0 ? static_cast<int>(rows.size()) : count) + "\nheader\tcolumns\n";
    for (const std::string& row : rows) text += row + "\n";
    return text + "\n";
}

// The columns are side, type, position and heading. The three rows name sides 0 and 1, which is
// why loading them gives two teams.
const std::string Soldiers = Section(
    "Soldiers", {"0\t1\t(1.00,2.00,3.00)\t0.50", "1\t2\t(4.00,5.00,6.00)\t0.00", "1\t0\t(7.00,8.00,9.00)\t0.00"});
const std::string Vehicles = Section("Vehicles", {"0\t(10.00,0.00,1.00)\t1.57", "1\t(20.00,0.00,1.00)\t0.00"});
// After the model comes the physics kind, 1 for the crate and 0 for the rock, then the position
// and the heading.
const std::string Generic = Section("Generic", {"data\\models\\objects\\crate.mbm\t1\t(3.00,4.00,0.00)\t0.00",
                                                "data\\models\\objects\\rock.mbm\t0\t(5.00,6.00,0.00)\t0.00"});
// The first column chooses what is made, 0 a weapon and 1 a grenade; the second is the kind or
// type of it. Both rows use 2 there, so the two can be told apart only by the list they land in.
const std::string Dropped = Section("Dropped Items", {"0\t2\t(1.00,1.00,1.00)\t0.00", "1\t2\t(0.00,0.00,10.00)\t0.00"});
// The columns are side, delay, count, and then the number of positions followed by the positions
// themselves. The count of 3 in the first row is thus separate from its 2 positions.
const std::string Spawns =
    Section("Spawns", {"0\t5.0\t3\t2,(1.0,2.0,3.0),(4.0,5.0,6.0)", "1\t2.0\t1\t1,(0.0,0.0,0.0)"});
// The second column is the wanted number, of which the low 8 bits are kept: 258 is 256 + 2 and
// reads as 2, the same as the first row's.
const std::string Goals = Section("Goals", {"0\t2\t5.0\t(1.0,2.0,3.0)", "1\t258\t6.0\t(0.0,0.0,0.0)"});
const std::string Waters = Section("Waters", {"(0.0,0.0,0.0)\t(1.0,0.0,0.0)\t(1.0,1.0,0.0)\t(0.0,1.0,0.0)"});
const std::string Grasses = Section("Grasses", {"(0.0,0.0,0.0)\t(1.0,0.0,0.0)\t(1.0,1.0,0.0)\t(0.0,1.0,0.0)\t0.5"});
const std::string TreeAreas = Section("Trees", {"(0.0,0.0,0.0)\t(2.0,0.0,0.0)\t(2.0,2.0,0.0)\t(0.0,2.0,0.0)\t0.2"});
const std::string Flags = Section("Flags", {"0\t(1.00,1.00,0.00)\t0.00", "1\t(9.00,9.00,0.00)\t0.00"});
const std::string ControlPoints = Section("ControlPoints", {"1\t(2.00,2.00,0.00)\t0.00"});

// What a load left in the world.
struct Counts {
    // The expected values below are brace lists without names, so this order is part of each of
    // them. A new field also needs its place in the comparison, the printing and CountsOf; left
    // out of the comparison, a wrong number there would go unnoticed.
    std::size_t soldiers, teams, vehicles, generic, droppedWeapons, droppedGrenades, spawns, goals, waters, grasses,
        treeAreas, flags, controlPoints;
    bool operator==(const Counts& o) const {
        return std::tie(soldiers, teams, vehicles, generic, droppedWeapons, droppedGrenades, spawns, goals, waters,
                        grasses, treeAreas, flags, controlPoints) ==
               std::tie(o.soldiers, o.teams, o.vehicles, o.generic, o.droppedWeapons, o.droppedGrenades, o.spawns,
                        o.goals, o.waters, o.grasses, o.treeAreas, o.flags, o.controlPoints);
    }
};

// GoogleTest prints both sides of a failed comparison through this operator; without it a failure
// would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << c.soldiers << " soldiers, " << c.teams << " teams, " << c.vehicles << " vehicles, " << c.generic
               << " generic, " << c.droppedWeapons << "+" << c.droppedGrenades << " dropped, " << c.spawns
               << " spawns, " << c.goals << " goals, " << c.waters << "/" << c.grasses << "/" << c.treeAreas
               << " areas, " << c.flags << " flags, " << c.controlPoints << " control points";
}

// The goals the level's "Goals" rows made; the flag game adds goals of its own for each flag.
std::size_t LevelGoalCount(World& world) {
    std::size_t count = 0;
    for (int team = 0; team < world.TeamCount(); ++team) {
        for (const std::unique_ptr<AIGoal>& goal : world.GetTeamGoals(team)) {
            // A goal of the flag game points at its flag's record, while a goal from a row has no
            // object, so a null object marks the level's own.
            count += goal->object ? 0 : 1;
        }
    }
    return count;
}

Counts CountsOf(World& world) {
    return {world.soldiers.size(),       world.teams.size(),          world.vehicles.size(),
            world.genericObjects.size(), world.droppedWeapons.size(), world.droppedGrenades.size(),
            world.spawnPoints.size(),    LevelGoalCount(world),       world.waters.size(),
            world.grasses.size(),        world.treeAreas.size(),      world.flags.size(),
            world.controlPoints.size()};
}

struct LevelCase {
    const char* name;
    std::string text;
    // The mask selects among soldiers, vehicles, generic objects, dropped items and spawns. Goals,
    // areas, flags and control points come in whatever it says: with a mask of 0 the full text
    // still gives two teams, made by its goals.
    unsigned char mask;
    Counts expected;
};

TEST_F(WorldTest, LevelSectionsMakeTheirObjects) {
    // The sums are more than the rows of one section. A flag also counts as a dropped weapon, so 1
    // + 2 flags give 3, and a control point also counts as a generic object, so 2 + 1 give 3.
    const std::string everything =
        Soldiers + Vehicles + Generic + Dropped + Spawns + Goals + Waters + Grasses + TreeAreas + Flags + ControlPoints;
    const LevelCase cases[] = {
        {"soldiers of both sides", Soldiers, 255, {3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"vehicles", Vehicles, 255, {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"generic objects", Generic, 255, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"dropped items", Dropped, 255, {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        // Sections are read in their fixed order: the spawns' teams exist once the soldiers are read.
        {"spawns before soldiers", Spawns + Soldiers, 255, {3, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}},
        // A side with spawns or goals but no soldier gets its team row, so a saved level comes back whole.
        {"spawns of sides without soldiers", Spawns, 255, {0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}},
        {"goals", Soldiers + Goals, 255, {3, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0}},
        {"areas", Waters + Grasses + TreeAreas, 255, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0}},
        {"flags", Flags, 255, {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 2, 0}},
        {"control points", ControlPoints, 255, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"everything", everything, 255, {3, 2, 2, 3, 3, 1, 2, 2, 1, 1, 1, 2, 1}},
        {"soldiers only of the masked sections", everything, LevelSoldiers, {3, 2, 0, 1, 2, 0, 0, 2, 1, 1, 1, 2, 1}},
        {"no masked section", everything, 0, {0, 2, 0, 1, 2, 0, 0, 2, 1, 1, 1, 2, 1}},
        {"a count of 0",
         Section("Soldiers", {"0\t1\t(1.00,2.00,3.00)\t0.50"}, 0),
         255,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The cases share one world, so each load must first clear what the one before it left;
    // otherwise the counts would add up from case to case.
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(world.LoadLevel(Write("level.txt", c.text), c.mask));
        EXPECT_EQ(c.expected, CountsOf(world));
    }
}

TEST_F(WorldTest, LevelRowsSetWhatTheyName) {
    const std::string path =
        Write("level.txt", Section("Terrain", {"data\\models\\land\\land02.mbm"}) + Soldiers + Vehicles + Generic +
                               Dropped + Spawns + Goals + Flags + ControlPoints);
    ASSERT_TRUE(world.LoadLevel(path, 255));
    EXPECT_EQ(path, world.levelPath);
    EXPECT_EQ("data\\models\\land\\land02.mbm", world.terrain.name);
    // The first soldier read becomes the player's, so the order of the soldier rows matters.
    EXPECT_EQ(world.soldiers.front(), GetPlayerSoldier());
    Soldier* first = world.soldiers.front();
    EXPECT_EQ(1, first->type);
    EXPECT_EQ(2.0f, first->GetPosition().y);
    EXPECT_NEAR(0.5f, world.soldiers.front()->GetHeading(), 1e-6f);
    EXPECT_NEAR(1.57f, world.vehicles[0]->GetHeading(), 1e-6f);  // as the editor wrote it
    EXPECT_EQ(10.0f, world.vehicles[0]->GetPosition().x);
    EXPECT_EQ(1, world.genericObjects[0]->physicsKind);
    EXPECT_EQ(1000.0f, world.genericObjects[0]->health);
    EXPECT_EQ(6.0f, world.genericObjects[1]->GetPosition().y);

    // The two flags join this list too, but the weapon of the "Dropped Items" row stands ahead of
    // them.
    EXPECT_EQ(2, world.droppedWeapons[0]->kind);
    const GrenadePickup* grenade = world.droppedGrenades[0];
    EXPECT_EQ(2, grenade->type);  // the row's grenade type
    EXPECT_EQ(1, grenade->shown);
    EXPECT_EQ(10.0f, grenade->body.position.z);

    const SpawnPoint* spawn = world.spawnPoints[0];
    EXPECT_EQ(0, spawn->team);
    EXPECT_EQ(5.0f, spawn->delay);
    EXPECT_EQ(3, spawn->count);
    ASSERT_EQ(2u, spawn->points.size());
    EXPECT_EQ(6.0f, spawn->points[1].z);

    // The index is the side and then the goal's place in that side's list, so this is the second
    // row of the section.
    EXPECT_EQ(2, world.GetTeamGoals(1)[0]->wanted);  // 258: only the low 8 bits
    EXPECT_EQ(2, world.GetTeamGoals(0)[0]->wanted);
    EXPECT_EQ(1, world.flags[1]->team);
    EXPECT_EQ(Weapon::FlagKind, world.flags[1]->kind);
    EXPECT_EQ(1, world.controlPoints[0]->ownerTeam);
    EXPECT_EQ(0, world.controlPoints[0]->physicsKind);
    // After a load the pools' thread must be running again, and the pools must have been rebuilt
    // once, all together, not once for each section.
    EXPECT_TRUE(renderer.Pools().ThreadRunning());
    EXPECT_EQ((std::vector<int>{PoolAll}), renderer.rebuilds);
    EXPECT_TRUE(world.visibility);
    EXPECT_EQ(0, world.dirty[0]);
}

// A float ends near 3.4e38, and 1e999 is too large even for a double. Such numbers become 0 and
// the row is kept, unlike a number that fits a float but lies beyond any land, which costs the row
// its place.
TEST_F(WorldTest, NumbersBeyondAFloatsRangeReadAsZero) {
    ASSERT_TRUE(
        world.LoadLevel(Write("level.txt", Section("Soldiers", {"0\t1\t(7777777777777777777777777777777777777777"
                                                                "777777777777777777777777777777,-1e60,nan)\t1e999"})),
                        255));
    ASSERT_EQ(1u, world.soldiers.size());
    EXPECT_EQ(0.0f, world.soldiers[0]->body.position.x);
    EXPECT_EQ(0.0f, world.soldiers[0]->body.position.y);
    EXPECT_EQ(0.0f, world.soldiers[0]->GetHeading());
}

// The type must be set before the load, which makes the statistics to match it: one death count
// per team for GameSlayer, a single kill count starting at 0 for GameMissions.
TEST_F(WorldTest, GameTypeDecidesTheStatistics) {
    const std::string path = Write("level.txt", Soldiers);
    world.setup.gameType = GameSlayer;
    ASSERT_TRUE(world.LoadLevel(path, 255));
    ASSERT_TRUE(world.teamStats);
    EXPECT_EQ(2u, world.teamStats->deaths.size());
    EXPECT_FALSE(world.killCount);
    world.setup.gameType = GameMissions;
    ASSERT_TRUE(world.LoadLevel(path, 255));
    ASSERT_TRUE(world.killCount);
    EXPECT_EQ(0, *world.killCount);
}

TEST_F(WorldTest, AFileThatDoesNotOpenLeavesTheWorldAsItWas) {
    ASSERT_TRUE(world.LoadLevel(Write("level.txt", Soldiers), 255));
    // The file has to be opened before anything of the old level is cleared. If the order were
    // turned round, a mistyped path would leave an empty world.
    EXPECT_FALSE(world.LoadLevel(folder + "/none.txt", 255));
    EXPECT_EQ(3u, world.soldiers.size());
    EXPECT_TRUE(renderer.Pools().ThreadRunning()) << "the level left must still be drawn";
}

TEST_F(WorldTest, OnlyATerrainLeavesNoTeamRows) {
    ASSERT_TRUE(world.LoadLevel(Write("level.txt", Section("Terrain", {"data\\models\\land\\titleland.mbm"})), 255));
    EXPECT_EQ(0, world.TeamCount());
    // Without soldiers there is no player's soldier, so code that asks for it must be ready for
    // null.
    EXPECT_EQ(nullptr, GetPlayerSoldier());
}

// Six rows are refused: two soldiers, two spawns, one goal and one flag. Side 16 is already too
// large. The team list grows to the highest side named, so side 1 gives two teams, and 2000000000
// taken at its word would ask for two billion.
TEST_F(WorldTest, TeamsOutOfRangeAreRefusedRowByRow) {
    const std::string text =
        Section("Soldiers", {"-1\t0\t(0,0,0)\t0", "2000000000\t0\t(0,0,0)\t0", "1\t0\t(0,0,0)\t0"}) +
        Section("Spawns", {"-1\t1.0\t1\t1,(0,0,0)", "16\t1.0\t1\t1,(0,0,0)", "1\t1.0\t1\t1,(0,0,0)"}) +
        Section("Goals", {"-5\t1\t1.0\t(0,0,0)", "1\t1\t1.0\t(0,0,0)"}) + Section("Flags", {"-3\t(0,0,0)\t0"});
    ASSERT_TRUE(world.LoadLevel(Write("level.txt", text), 255));
    EXPECT_EQ(2, world.TeamCount());
    EXPECT_EQ(1u, world.soldiers.size());
    EXPECT_EQ(1u, world.spawnPoints.size());
    EXPECT_EQ(1, world.GoalCount());
    EXPECT_EQ(0u, world.flags.size());
    EXPECT_EQ(6u, std::count_if(world.loadProblems.begin(), world.loadProblems.end(),
                                [](const std::string& p) { return p.find("team out of range") != std::string::npos; }));
}

// The announced number of positions is not believed. The first row promises a million and holds
// two whole ones, the third being cut off, so it keeps two. The second row promises three, holds
// none and makes no spawn point, which puts the third row at index 1.
TEST_F(WorldTest, SpawnPositionsAreBoundedByTheRow) {
    const std::string text = Soldiers + Section("Spawns", {"0\t1.0\t2\t1000000,(1,2,3),(4,5,6),(7,8", "1\t1.0\t2\t3",
                                                           "1\t1.0\t-4\t1,(1,1,1)"});
    ASSERT_TRUE(world.LoadLevel(Write("level.txt", text), 255));
    ASSERT_EQ(2u, world.spawnPoints.size());
    EXPECT_EQ(2u, world.spawnPoints[0]->points.size());
    EXPECT_EQ(0, world.spawnPoints[1]->count);  // never negative
}

TEST_F(WorldTest, AMissingSectionLosesNothingAfterIt) {
    ASSERT_TRUE(world.LoadLevel(Write("level.txt", Soldiers + Goals + Flags), 255));
    EXPECT_EQ(3u, world.soldiers.size());
    EXPECT_EQ(2u, LevelGoalCount(world));
    EXPECT_EQ(2u, world.flags.size());
    // A section that is not there is noted and takes nothing from those behind it. The names are
    // compared whole, so the wording of these problems is fixed here.
    for (const char* name : {"missing section Vehicles", "missing section Waters", "missing section ControlPoints"}) {
        EXPECT_NE(world.loadProblems.end(), std::find(world.loadProblems.begin(), world.loadProblems.end(), name))
            << name;
    }
}

// Each "Flags" row is one flag of the bots' flag game: made once, defended by its side and sought by
// the others, the goals pointing at the flag's record after the level's own goals.
TEST_F(WorldTest, FlagRowsSetUpTheFlagGame) {
    world.setup.gameType = GameFlag;
    ASSERT_TRUE(world.LoadLevel(Write("level.txt", Soldiers + Goals + Flags), 255));
    ASSERT_EQ(2u, world.flags.size());
    // A flag is one object held in both lists, so two rows give two dropped weapons, not four.
    EXPECT_EQ(2u, world.droppedWeapons.size());
    ASSERT_EQ(2u, world.ai.flags.size());
    // Records and flags stand in the same order, and each record starts with its flag lying
    // dropped at its home.
    for (std::size_t i = 0; i < world.ai.flags.size(); ++i) {
        const AIFlag& record = *world.ai.flags[i];
        EXPECT_EQ(record.flag, world.flags[i]);
        EXPECT_EQ(record.side, world.flags[i]->team);
        EXPECT_TRUE(record.flag->dropped);
        EXPECT_TRUE(record.AtHome());
    }
    EXPECT_EQ(world.flags[1]->body.position.x, 9.0f);
    for (const TeamBrain& brain : world.ai.brains) {
        EXPECT_TRUE(brain.flags & TeamBrain::PlaysFlagGame);
        ASSERT_EQ(brain.goals.size(), 3u) << "one level goal and one goal per flag";
        for (std::size_t i = 0; i < 2; ++i) {
            // Index 0 is the level's own goal, hence i + 1. Side 0 holds the area of flag 0 and
            // goes to take flag 1; side 1 does the reverse.
            const AIGoal& goal = *brain.goals[i + 1];
            const AIFlag* record = world.ai.flags[i].get();
            EXPECT_EQ(goal.object, record);
            EXPECT_EQ(goal.kind, record->side == brain.side ? HoldAreaGoal : TakeFlagGoal);
            EXPECT_EQ(goal.position.x, record->home.x);
        }
    }

    // Other games leave the flags standing without a flag game.
    world.setup.gameType = GameSlayer;
    // The same text is loaded again in the same world, so this also shows that the records, the
    // flag bit and the two flag goals of the load before are gone.
    ASSERT_TRUE(world.LoadLevel(Write("level.txt", Soldiers + Goals + Flags), 255));
    EXPECT_EQ(2u, world.flags.size());
    EXPECT_TRUE(world.ai.flags.empty());
    EXPECT_FALSE(world.ai.brains[0].flags & TeamBrain::PlaysFlagGame);
    EXPECT_EQ(1u, world.ai.brains[0].goals.size());
}

// The rows end at the empty line, whatever the count says, so the load must not reserve room or
// loop for two billion rows. The goals stand ahead of the soldiers in the text and are still
// found.
TEST_F(WorldTest, ACountLargerThanTheRowsReadsTheRowsThereAre) {
    ASSERT_TRUE(world.LoadLevel(
        Write("level.txt", Goals + Section("Soldiers", {"0\t1\t(1,2,3)\t0", "1\t1\t(1,2,3)\t0"}, 2000000000)), 255));
    EXPECT_EQ(2u, world.soldiers.size());
    EXPECT_EQ(2, world.GoalCount());
    EXPECT_NE(world.loadProblems.end(), std::find(world.loadProblems.begin(), world.loadProblems.end(),
                                                  "Soldiers: 2000000000 rows announced, 2 found"));
}

// Without the empty line after its rows, the next section's lines are no soldier rows.
TEST_F(WorldTest, ACountLargerThanTheRowsStopsAtTheNextSection) {
    std::string soldiers = Section("Soldiers", {"0\t1\t(1,2,3)\t0", "1\t1\t(1,2,3)\t0"}, 2000000000);
    soldiers.pop_back();
    const std::string path = Write("level.txt", soldiers + Vehicles + Generic + Goals);
    ASSERT_TRUE(world.LoadLevel(path, 255));
    EXPECT_EQ(2u, world.soldiers.size());
    // A vehicle of an unknown type is told as a fault but still made, so both rows count.
    EXPECT_EQ(2u, world.vehicles.size());
    EXPECT_NE(world.loadProblems.end(), std::find(world.loadProblems.begin(), world.loadProblems.end(),
                                                  "Soldiers: 2000000000 rows announced, 2 found"));
    // What the rows name but the game lacks (no vehicle table, no models here) is told once each.
    const std::vector<std::string> reported = ReportedDataFaults();
    for (const std::string& text : {path + ":2: Soldiers: 2000000000 rows announced, 2 found\n",
                                    path + ":9: Vehicles row 1: unknown vehicle type\n",
                                    path + ":16: Generic row 2: the model cannot be loaded\n",
                                    std::string("data\\models\\objects\\rock.mbm: the model file cannot be read\n")}) {
        // The match is on the whole text with its newline, and a count of exactly 1 also catches a
        // fault told twice.
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(), text)) << text;
    }
}

// Faults name the file's own line, wherever the section stands, and a terrain that cannot be loaded
// is told with the model it names.
TEST_F(WorldTest, LoadFaultsNameTheFilesLine) {
    const std::string path =
        Write("level.txt", Soldiers + Section("Terrain", {"data\\models\\land\\nowhere.mbm"}) +
                               Section("Flags", {"0\t(1.00,1.00,0.00)\t0.00", "-3\t(0.00,0.00,0.00)\t0.00"}));
    ASSERT_TRUE(world.LoadLevel(path, 255));
    // A missing terrain does not fail the load: the world has no grids, yet the soldiers and the
    // good flag are there. It is told in two texts, one for the row and one for the model.
    EXPECT_FALSE(world.terrain.HasGrids());
    EXPECT_EQ(3u, world.soldiers.size());
    EXPECT_EQ(1u, world.flags.size());
    const std::vector<std::string> reported = ReportedDataFaults();
    for (const std::string& text :
         {path + ":11: Terrain row 1: the terrain cannot be loaded\n", path + ":17: Flags row 2: team out of range\n",
          std::string("data\\models\\land\\nowhere.mbm: the terrain cannot be loaded: the model is missing or is no "
                      "land\n")}) {
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(), text)) << text;
    }
}

}  // namespace

// The repository's folder, found upward from the working folder (the build folder lies inside the
// repository).
std::string RepositoryFolder() {
    std::filesystem::path folder = std::filesystem::current_path();
    // Each step looks for one known level and then goes up a folder. The root's parent is the root
    // itself, so without the second test the walk would not end; the root is not searched.
    for (; !folder.empty() && folder != folder.root_path(); folder = folder.parent_path()) {
        if (std::filesystem::exists(folder / "data" / "levels" / "land02.txt")) {
            return folder.string();
        }
    }
    // When nothing is found the paths are taken from the working folder, and the test then fails
    // at its first level.
    return ".";
}

// The game's levels and the tests' own, which the game folder does not hold.
TEST_F(WorldTest, TheGamesLevelsLoadWhole) {
    const std::string repository = RepositoryFolder();
    // These numbers mirror the files, so a row added to or removed from a level must be followed
    // here. Flags and control points count twice again: the 5 generic objects of land03.txt
    // include its 2 control points.
    const struct {
        const char* file;
        Counts expected;
    } levels[] = {
        {"data/levels/title.txt", {4, 1, 0, 2, 0, 0, 0, 0, 1, 1, 1, 0, 0}},
        {"data/levels/land02.txt", {8, 2, 2, 10, 2, 1, 2, 4, 1, 2, 2, 0, 2}},
        {"data/levels/land03.txt", {6, 2, 1, 5, 2, 0, 2, 2, 1, 1, 1, 2, 2}},
        {"data/levels/flag01.txt", {12, 2, 0, 6, 2, 0, 2, 2, 1, 1, 1, 2, 0}},
        {"tests/data/levels/test_soldiers.txt", {4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"tests/data/levels/test_spawns.txt", {2, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}},
        {"tests/data/levels/test_goals.txt", {2, 2, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0}},
        {"tests/data/levels/test_water.txt", {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}},
        {"tests/data/levels/test_generic.txt", {0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"tests/data/levels/test_dropped.txt", {0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"tests/data/levels/test_flags.txt", {2, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 2, 0}},
        {"tests/data/levels/test_controlpoints.txt", {2, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
    };
    for (const auto& level : levels) {
        SCOPED_TRACE(level.file);
        ASSERT_TRUE(world.LoadLevel(repository + "/" + level.file, LevelAll));
        EXPECT_EQ(level.expected, CountsOf(world));
        // GoogleTest evaluates the streamed part only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(world.loadProblems.empty()) << world.loadProblems.front();
    }
}

namespace {

// A place beyond any land, a soldier type the table lacks: each row is left out and told with its
// line, and the level keeps the rest and plays.
TEST_F(WorldTest, RowsPlacingBeyondAnyLandOrNamingNoSoldierTypeAreLeftOutAndTold) {
    // 1e19 fits a float, so it is not turned into 0 but refused for its place, as is the 5000 of
    // the generic row. One bad point is enough to lose the whole row: the spawn's second position,
    // or one corner of the water.
    const std::string path =
        Write("level.txt", Section("Soldiers", {"0\t0\t(1e19,0.00,0.00)\t0.00", "0\t9\t(1.00,1.00,1.00)\t0.00",
                                                "1\t1\t(2.00,2.00,2.00)\t0.00"}) +
                               Section("Vehicles", {"0\t(-1e19,0.00,1.00)\t0.00"}) +
                               Section("Generic", {"data\\models\\objects\\crate.mbm\t1\t(0.00,5000.00,0.00)\t0.00"}) +
                               Section("Dropped Items", {"0\t2\t(0.00,0.00,1e19)\t0.00"}) +
                               Section("Spawns", {"0\t1.0\t1\t2,(1.0,1.0,1.0),(3e9,0.0,0.0)"}) +
                               Section("Goals", {"0\t1\t5.0\t(1e19,0.0,0.0)"}) +
                               Section("Waters", {"(0.0,0.0,0.0)\t(1e19,0.0,0.0)\t(1.0,1.0,0.0)\t(0.0,1.0,0.0)"}) +
                               Section("Flags", {"0\t(1e19,1.00,0.00)\t0.00"}) +
                               Section("ControlPoints", {"1\t(2.00,-1e19,0.00)\t0.00"}));
    ASSERT_TRUE(world.LoadLevel(path, LevelAll));
    // What remains is the third soldier row. It names side 1, which brings two teams with it.
    EXPECT_EQ((Counts{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), CountsOf(world));
    for (int frame = 0; frame < 3; ++frame) {
        world.Update(0.1f);
    }
    const std::vector<std::string> reported = ReportedDataFaults();
    for (const std::string& text :
         {path + ":4: Soldiers row 1: position beyond any land\n", path + ":5: Soldiers row 2: unknown soldier type\n",
          path + ":11: Vehicles row 1: position beyond any land\n",
          path + ":16: Generic row 1: position beyond any land\n",
          path + ":21: Dropped Items row 1: position beyond any land\n",
          path + ":26: Spawns row 1: position beyond any land\n", path + ":31: Goals row 1: position beyond any land\n",
          path + ":36: Waters row 1: position beyond any land\n", path + ":41: Flags row 1: position beyond any land\n",
          path + ":46: ControlPoints row 1: position beyond any land\n"}) {
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(), text)) << text;
    }
}

// Every soldier meets the others near it each frame: a section of thousands of rows is read up to a
// bound far beyond any level's, and told.
TEST_F(WorldTest, ASectionOfMoreRowsThanAnyLevelsIsReadUpToItsBound) {
    std::string rows;
    // The soldiers stand one unit apart in a grid of 40 by 50, with the sides taking turns: number
    // 41 is of side 1 at (1, 1, 1).
    for (int i = 0; i < 2000; ++i) {
        rows += std::to_string(i % 2) + "\t0\t(" + std::to_string(i % 40) + ".00," + std::to_string(i / 40) +
                ".00,1.00)\t0.00\n";
    }
    const std::string path = Write("level.txt", "Soldiers\ncnt: 2000\nheader\n" + rows + "\n");
    ASSERT_TRUE(world.LoadLevel(path, LevelAll));
    EXPECT_EQ(512u, world.soldiers.size());
    world.Update(0.1f);
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(1, std::count(reported.begin(), reported.end(),
                            path + ":2: Soldiers: 2000 rows announced, only 512 are read\n"));
}

// A soldier flung beyond any land is still filed among the others without leaving the numbers its
// cell is counted in.
TEST_F(WorldTest, ASoldierBeyondAnyLandIsFiledAmongTheOthers) {
    // A level row with such a place would be left out, so the soldiers are made directly. These
    // values fit a float, but turning them into a whole cell number without a limit is undefined
    // in C++, and Update has to file all three.
    world.CreateSoldier(0, 0, {1e19f, -1e19f, 0.0f}, 0.0f);
    world.CreateSoldier(0, 1, {-3e38f, 3e38f, 0.0f}, 0.0f);
    world.CreateSoldier(1, 0, {1.0f, 1.0f, 0.0f}, 0.0f);
    world.Update(0.1f);
    EXPECT_EQ(3u, world.soldiers.size());
}

}  // namespace
