/*
 * Checks the text the level writer produces and that a loaded copy of it holds the same level. A
 * populated world is compared with a fixed text, then saved, loaded into a second world and
 * compared again, both as text and through a listing taken straight from the world's lists.
 * Further tests match each section's count with its rows and cover the camera export, which is a
 * separate text with its own file.
 */
#include "tools/LevelWriter.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace {

// The terrain section has a row and a count of 1 even here. A blank line parts the sections, and
// the doubled tabs in the column lines are part of the expected text.
const std::string EmptyLevel = "Terrain\ncnt: 1\nfilename\ndata\\terrain\\none.mbm\n"
                               "\nSoldiers\ncnt: 0\ntolvane\ttype\tpos\t\trot\n"
                               "\nVehicles\ncnt: 0\ntype\tpos\t\trot\n"
                               "\nGeneric\ncnt: 0\nfilename\tifMobile\tpos\t\trot\n"
                               "\nDropped Items\ncnt: 0\nitemtype\ttype\tpos\t\trot\n"
                               "\nSpawns\ncnt: 0\ntolvane\tspawntime\tspawncnt\t\tpositions\n"
                               "\nGoals\ncnt: 0\ntolvane\tmin\tradius\t\tpos\n"
                               "\nWaters\ncnt: 0\npos1\tpos2\tpos3\tpos4\n"
                               "\nGrasses\ncnt: 0\npos1\tpos2\tpos3\tpos4\tdensity\n"
                               "\nTrees\ncnt: 0\npos1\tpos2\tpos3\tpos4\tdensity\n"
                               "\nFlags\ncnt: 0\ntolvane\tpos\t\trot\n"
                               "\nControlPoints\ncnt: 0\ntolvane\tpos\t\trot\n";

const std::string FullLevel = "Terrain\ncnt: 1\nfilename\ndata\\terrain\\none.mbm\n"
                              "\nSoldiers\ncnt: 2\ntolvane\ttype\tpos\t\trot\n"
                              "0\t1\t(1.23,2.00,-3.46)\t0.50\n"
                              "1\t2\t(4.00,5.00,6.00)\t0.00\n"
                              "\nVehicles\ncnt: 1\ntype\tpos\t\trot\n"
                              "1\t(10.00,0.00,1.00)\t-0.00\n"
                              "\nGeneric\ncnt: 1\nfilename\tifMobile\tpos\t\trot\n"
                              "data\\models\\objects\\crate.mbm\t1\t(3.00,4.00,0.00)\t-0.00\n"
                              "\nDropped Items\ncnt: 2\nitemtype\ttype\tpos\t\trot\n"
                              "0\t2\t(1.00,1.00,1.00)\t-0.00\n"
                              "1\t0\t(0.00,0.00,10.00)\t-0.00\n"
                              "\nSpawns\ncnt: 1\ntolvane\tspawntime\tspawncnt\t\tpositions\n"
                              "1\t5.0\t3\t2,(1.0,2.0,3.0),(4.0,5.0,6.0)\n"
                              "\nGoals\ncnt: 2\ntolvane\tmin\tradius\t\tpos\n"
                              "0\t2\t5.0\t(1.0,2.0,3.0)\n"
                              "1\t-2\t6.0\t(0.0,0.0,0.0)\n"
                              "\nWaters\ncnt: 1\npos1\tpos2\tpos3\tpos4\n"
                              "(0.0,0.0,0.0)\t(1.0,0.0,0.0)\t(1.0,1.0,0.0)\t(0.0,1.0,0.0)\n"
                              "\nGrasses\ncnt: 1\npos1\tpos2\tpos3\tpos4\tdensity\n"
                              "(0.0,0.0,0.0)\t(1.0,0.0,0.0)\t(1.0,1.0,0.0)\t(0.0,1.0,0.0)\t0.5\n"
                              "\nTrees\ncnt: 1\npos1\tpos2\tpos3\tpos4\tdensity\n"
                              "(0.0,0.0,0.0)\t(2.0,0.0,0.0)\t(2.0,2.0,0.0)\t(0.0,2.0,0.0)\t0.2\n"
                              "\nFlags\ncnt: 1\ntolvane\tpos\t\trot\n"
                              "1\t(9.00,9.00,0.00)\t-0.00\n"
                              "\nControlPoints\ncnt: 1\ntolvane\tpos\t\trot\n"
                              "1\t(2.00,2.00,0.00)\t-0.00\n";

// Headings are written as the objects report them: an unturned model-less object says -0.
class LevelWriterTest : public WorldTest {
protected:
    // The terrain name goes into the first section, so it must be set before any text is compared.
    LevelWriterTest() { world.terrain.name = "data\\terrain\\none.mbm"; }

    // Every object kind a level holds, a control point and a flag among them.
    void Populate() {
        // The type comes before the team in this call but after it in the file: type 1 of team 0
        // gives the row that starts 0, 1.
        world.CreateSoldier(1, 0, {1.234f, 2.0f, -3.456f}, 0.5f);
        world.CreateSoldier(2, 1, {4.0f, 5.0f, 6.0f}, 0.0f);
        Vehicle* vehicle = new Vehicle(&world, 1);
        vehicle->SetPosition({10.0f, 0.0f, 1.0f});
        world.AddVehicle(vehicle);
        // The physics kind ends up in the ifMobile column.
        world.CreateGeneric("data\\models\\objects\\crate.mbm", {3.0f, 4.0f, 0.0f}, 0.0f)->physicsKind = 1;
        // Created this way, an object with the flag base model becomes a control point, and its
        // owner team fills the first column of that section.
        world.CreateGeneric("data\\models\\objects\\flag_base.mbm", {2.0f, 2.0f, 0.0f}, 0.0f)->ownerTeam = 1;
        // Weapons and grenades share the dropped items section and are told apart by the first
        // column: this weapon of kind 2 starts with 0, 2 and the grenade below with 1, 0.
        Weapon* weapon = world.CreateWeapon(2, 1);
        weapon->SetPosition({1.0f, 1.0f, 1.0f});
        world.AddDroppedWeapon(weapon);
        Weapon* flag = world.CreateWeapon(Weapon::FlagKind, 1);
        flag->SetPosition({9.0f, 9.0f, 0.0f});
        flag->team = 1;
        world.AddDroppedWeapon(flag);
        GrenadePickup* pickup = world.CreateGrenadePickup();
        pickup->SetPosition({0.0f, 0.0f, 10.0f});
        world.AddDroppedGrenade(pickup);
        // The call gives the spawn its first position and the push adds the second, hence the 2 in
        // front of the positions in the row.
        world.AddSpawnPoint({1.0f, 2.0f, 3.0f}, 1, 5.0f, 3)->points.push_back({4.0f, 5.0f, 6.0f});
        world.AddGoal(0, {1.0f, 2.0f, 3.0f}, 5.0f, 2);
        // 254 is written as -2, the value the same byte has when read as signed (254 - 256), and
        // the saved level must load back to the same text.
        world.AddGoal(1, {0.0f, 0.0f, 0.0f}, 6.0f, 254);
        world.AddWater({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
        world.AddGrass({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0.5f);
        world.AddTreeArea({0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, 0.2f);
    }

    // Saves the world to a file and loads that into `loaded`.
    void SaveAndReload() {
        const std::string path = folder + "/saved.txt";
        ASSERT_TRUE(SaveLevel(world, path));
        ASSERT_TRUE(loaded.LoadLevel(path, LevelAll));
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(loaded.loadProblems.empty()) << loaded.loadProblems.front();
    }

    // Declared before the world that takes its address, so it is built earlier and destroyed
    // later.
    RecordingRenderer otherRenderer;
    World loaded{&otherRenderer};
};

TEST_F(LevelWriterTest, AnEmptyWorldWritesEverySectionWithACountOfZero) { EXPECT_EQ(LevelText(world), EmptyLevel); }

TEST_F(LevelWriterTest, ObjectsAreWrittenInTheirSectionsOnceWithShortenedNumbers) {
    Populate();
    EXPECT_EQ(LevelText(world), FullLevel);
}

TEST_F(LevelWriterTest, ASavedLevelLoadsBackIntoTheSameLevel) {
    Populate();
    SaveAndReload();
    // Comparing with the fixed text, not with the first world's, also shows that numbers already
    // rounded once do not shift in a second save.
    EXPECT_EQ(LevelText(loaded), FullLevel);
}

// A number as the level file rounds it; -0 reads as 0.
std::string Rounded(float value, int decimals) {
    std::ostringstream text;
    // Adding 0 turns -0 into 0 and leaves other values alone. A small negative such as -0.001
    // still prints as -0.00 with two decimals.
    text << std::fixed << std::setprecision(decimals) << value + 0.0f;
    return text.str();
}

// Two decimals suit object positions; callers pass 1 for corners, spawns and goals, to match the
// precision of those rows in the file.
std::string At(Vec3 p, int decimals = 2) {
    return Rounded(p.x, decimals) + "," + Rounded(p.y, decimals) + "," + Rounded(p.z, decimals);
}

// Each corner brings its own leading space, and the corners keep their order, so a quad that came
// back rotated would count as different.
std::string Corners(const Quad& quad) {
    std::string text;
    for (const Vec3& corner : quad.corner) text += " " + At(corner, 1);
    return text;
}

// Everything a level holds, read from the world's own lists rather than through the writer, sorted.
// Vehicles and dropped items keep no heading through a level file.
std::vector<std::string> Contents(World& world) {
    std::vector<std::string> out = {"terrain " + world.terrain.name, "teams " + std::to_string(world.TeamCount())};
    const auto heading = [](WorldObject& object) { return " " + Rounded(object.GetHeading(), 2); };
    for (Soldier* s : world.soldiers)
        out.push_back("soldier " + std::to_string(s->team) + " " + std::to_string(s->type) + " " +
                      At(s->GetPosition()) + heading(*s));
    for (Vehicle* v : world.vehicles)
        out.push_back("vehicle " + std::to_string(v->typeIndex) + " " + At(v->GetPosition()));
    for (GenericObject* g : world.genericObjects) {
        // Control points are in the generic list too, so each object is looked up there by its
        // pointer and listed once, under the name that fits.
        const bool point = std::count(world.controlPoints.begin(), world.controlPoints.end(), g) != 0;
        out.push_back(std::string(point ? "control point " : "generic ") + g->modelPath + " " +
                      std::to_string(g->physicsKind) + " " + std::to_string(point ? g->ownerTeam : 0) + " " +
                      At(g->GetPosition()) + heading(*g));
    }
    for (Weapon* w : world.droppedWeapons)
        out.push_back("weapon " + std::to_string(w->kind) + " " + std::to_string(w->team) + " " + At(w->GetPosition()) +
                      (w->kind == Weapon::FlagKind ? heading(*w) : ""));
    for (GrenadePickup* p : world.droppedGrenades)
        out.push_back("grenade " + std::to_string(p->type) + " " + At(p->GetPosition()));
    for (SpawnPoint* spawn : world.spawnPoints) {
        std::string line = "spawn " + std::to_string(spawn->team) + " " + Rounded(spawn->delay, 1) + " " +
                           std::to_string(spawn->count);
        for (const Vec3& p : spawn->points) line += " " + At(p, 1);
        out.push_back(line);
    }
    for (int team = 0; team < world.TeamCount(); ++team)
        for (const std::unique_ptr<AIGoal>& goal : world.GetTeamGoals(team))
            out.push_back("goal " + std::to_string(team) + " " + std::to_string(goal->wanted) + " " +
                          Rounded(goal->radius, 1) + " " + At(goal->position, 1));
    for (Quad* water : world.waters) out.push_back("water" + Corners(*water));
    for (DensityQuad* grass : world.grasses) out.push_back("grass" + Corners(grass->quad) + Rounded(grass->density, 1));
    for (DensityQuad* trees : world.treeAreas)
        out.push_back("trees" + Corners(trees->quad) + Rounded(trees->density, 1));
    // Sorting takes list order out of this comparison; a change of order would still show when the
    // two level texts are compared.
    std::sort(out.begin(), out.end());
    return out;
}

// Every section, turned objects, a flag base that is a plain object, goals and spawns of a side
// without soldiers and a spawn row of 510 characters come back from a save as they were.
TEST_F(LevelWriterTest, EverythingTheEditorPlacedComesBackFromASave) {
    Populate();
    world.CreateSoldier(3, 1, {-2.5f, 7.25f, 1.0f}, -1.25f);
    world.CreateGeneric("data\\models\\objects\\crate.mbm", {6.0f, 1.0f, 0.5f}, 2.0f);
    // A flag base added by hand stays a plain object and must not come back as a control point,
    // though the model is the same.
    GenericObject* plainBase = new GenericObject(&world);
    plainBase->LoadModel("data\\models\\objects\\flag_base.mbm", 1000.0f);
    plainBase->SetPosition({-3.0f, 4.0f, 0.0f});
    plainBase->SetHeading(1.5f);
    world.AddGeneric(plainBase);
    world.CreateGeneric("data\\models\\objects\\flag_base.mbm", {8.0f, -8.0f, 0.0f}, -0.75f)->ownerTeam = 0;
    world.flags.at(0)->SetHeading(0.25f);
    GrenadePickup* grenade = world.CreateGrenadePickup(1);
    grenade->SetPosition({2.0f, 3.0f, 4.0f});
    world.AddDroppedGrenade(grenade);
    // The third side gets a goal and a spawn but no soldier, so the loader cannot learn of it from
    // the soldier rows.
    ASSERT_TRUE(world.AddTeam());
    ASSERT_EQ(world.TeamCount(), 3);
    world.AddGoal(2, {-7.5f, 2.5f, 0.5f}, 4.5f, 3);
    SpawnPoint* spawn = world.AddSpawnPoint({-100.5f, -200.5f, 3.5f}, 2, 5.0f, 3);
    // Adds 24 points to the first, 25 in all. Every y from -200.5 to -204.5 prints with six
    // characters, so the row length can be worked out: 10 for the team, delay, count and number of
    // points with their tabs, then 25 times 20 for a comma and a 19 character position, 510 in
    // total.
    for (int i = 1; i < 25; ++i) spawn->points.push_back({-100.5f, -200.5f - static_cast<float>(i % 5), 3.5f});
    const std::string text = LevelText(world);
    // The search text starts with the line break before the row, so the row itself begins one past
    // the position found, which is why 1 is taken off the length below.
    const std::size_t longRow = text.find("\n2\t5.0\t3\t25,");
    ASSERT_NE(longRow, std::string::npos);
    ASSERT_EQ(text.find('\n', longRow + 1) - longRow - 1, 510u);

    SaveAndReload();
    EXPECT_EQ(Contents(loaded), Contents(world));
    EXPECT_EQ(LevelText(loaded), text) << "a second save writes the same file";
}

// Each count line must announce the rows under it: the loader reads that many rows and no more.
TEST_F(LevelWriterTest, CountsMatchTheRowsWrittenWhenListsDisagree) {
    // A control point base that came in as a plain object, and a flag that is carried.
    GenericObject* base = new GenericObject(&world);
    base->LoadModel("data\\models\\objects\\flag_base.mbm", 1000.0f);
    world.AddGeneric(base);
    // Created but never dropped, so this flag is in the world without lying on the ground.
    world.CreateWeapon(Weapon::FlagKind, 1);
    Weapon* weapon = world.CreateWeapon(3, 1);
    world.AddDroppedWeapon(weapon);

    std::istringstream text(LevelText(world));
    std::string line;
    std::string section;
    // -1 means that no section is open; a count line opens one and a blank line closes it.
    int announced = -1, rows = 0;
    const auto check = [&] {
        if (announced >= 0) {
            EXPECT_EQ(rows, announced) << section;
        }
    };
    bool header = false;
    while (std::getline(text, line)) {
        if (line.rfind("cnt: ", 0) == 0) {
            announced = std::stoi(line.substr(5));
            rows = 0;
            // The line after the count holds the column names and is not a row, so it is skipped
            // once. For the terrain section that leaves one row to match its count of 1.
            header = true;
        } else if (line.empty()) {
            check();
            announced = -1;
        } else if (header) {
            header = false;
        } else if (announced >= 0) {
            ++rows;
        } else {
            // Outside a section the only text left is a section's name, kept for the failure
            // message.
            section = line;
        }
    }
    // No blank line follows the last section, so it is checked here.
    check();
}

TEST(CameraExportTest, LinesSetTheCameraBothWaysThenThePlacementPointAndTheLeftVector) {
    // The last argument is scaled to length 1 and negated before it is printed: (0, 2, 0) becomes
    // (0, 1, 0) and then -0, -1, -0. The signs on the zeros are part of the expected text.
    EXPECT_EQ(CameraExportText({1.0f, 2.5f, -3.0f}, {0.0f, 10.0f, 1.234f}, {7.0f, 8.0f, 9.0f}, {0.0f, 2.0f, 0.0f}),
              "LG_Camera(\"SetPosition\",1.00, 2.50, -3.00, \"false\")\n"
              "LG_Camera(\"SetTarget\",0.00, 10.00, 1.23, \"false\")\n"
              "\n"
              "LG_Camera(\"SetPosition\",1.00, 2.50, -3.00, \"true\")\n"
              "LG_Camera(\"SetTarget\",0.00, 10.00, 1.23, \"true\")\n"
              "\n"
              "Ray Pt: ,7.00, 8.00, 9.00,\n"
              "\n"
              "Ray Pt: ,-0.00, -1.00, -0.00,\n");
}

TEST_F(LevelWriterTest, TheCameraExportReplacesTheFileWithItsLines) {
    const std::string path = Write("spew_cam.txt", "an older, longer export that must go entirely\n");
    ASSERT_TRUE(WriteCameraExport(path, {}, {0, 1, 0}, {}, {1, 0, 0}));
    // Opened as binary so that line endings are compared as they stand in the file.
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, CameraExportText({}, {0, 1, 0}, {}, {1, 0, 0}));
}

}  // namespace
