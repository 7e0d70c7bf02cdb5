#include "core/DataFault.h"
#include "core/GamePath.h"
#include "frontend/CGameUI.h"
#include "frontend/GameMissionWorld.h"
#include "model/BmbmCache.h"
#include "model/BmbmFormat.h"
#include "model/Bone.h"
#include "model/FileBytes.h"
#include "model/Model.h"
#include "render/PrintText.h"
#include "render/UiGlobals.h"
#include "tests/SourceRoot.h"
#include "tests/units/ai/BattleFixture_host.h"
#include "tests/units/ai/EditedTable_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "units/Projectile.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/Vehicle.h"
#include "units/VehicleType.h"
#include "world/GenericObject.h"
#include "world/GrenadeType.h"
#include "world/Tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tables and levels edited to numbers beyond what the game's integers hold, fought out by the bots
// with the player's HUD drawn after every frame, as the game screen draws it.
class EditedNumbersBattleTest : public BattleTest {
protected:
    EditedNumbersBattleTest() {
        std::filesystem::create_directories("data/menu");
        for (const char* name : {"CGameUI_Regular.txt", "CGameUI_Pause.txt", "CGameUI_Gameover.txt"}) {
            std::filesystem::copy_file(std::filesystem::path(SourceRoot) / "data" / "menu" / name,
                                       std::filesystem::path("data") / "menu" / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        CreateUiTextObjects();
        CreatePrintTextItem();
        PlayerController::Instance().hurtFlash = 0.0f;
    }
    ~EditedNumbersBattleTest() override {
        hud.reset();
        DestroyPrintTextItem();
        DestroyUiTextObjects();
        PlayerController::Instance().hurtFlash = 0.0f;
    }

    // Loads the game's own soldier and weapon tables, the named one with the column of every row set to
    // value.
    static void LoadEditedTables(const std::string& table, const std::string& column, const std::string& value) {
        battle_game::WriteEditedTable(table, column, value);
        SoldierTypes.clear();
        WeaponTypes.clear();
        ASSERT_TRUE(LoadSoldierStats(battle_game::TablePath("soldiers.txt", table)));
        ASSERT_TRUE(LoadWeaponStats(battle_game::TablePath("weapons.txt", table)));
    }

    // The tests' level with the rows in its empty section; returns the edited level's path.
    static std::string EditedLevel(const std::string& section, const std::vector<std::string>& rows) {
        std::ifstream in(battle_game::Level);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string empty = section + "\ncnt: 0\n";
        const std::size_t at = text.find(empty);
        EXPECT_NE(at, std::string::npos) << section;
        const std::size_t afterHeader = text.find('\n', at + empty.size()) + 1;
        std::string filled = section + "\ncnt: " + std::to_string(rows.size()) + "\n" +
                             text.substr(at + empty.size(), afterHeader - at - empty.size());
        for (const std::string& row : rows) filled += row + "\n";
        text = text.substr(0, at) + filled + text.substr(afterHeader);
        const std::string path = (std::filesystem::current_path() / "edited-level.txt").string();
        std::ofstream(path) << text;
        return path;
    }

    // The tests' level with a crate that explosions move and hurt beside the player's soldier.
    static std::string LevelWithCrate() {
        return EditedLevel("Generic", {"data\\models\\objects\\crate.mbm\t1\t(-30.00,-9.00,5.00)\t0.00"});
    }

    // Fights the level for the frames with the HUD drawn after each; false when a soldier ever
    // stood at a position that is not a number.
    bool Fight(unsigned seed, const std::string& level, int frames) {
        HeadlessBattle battle(world, seed);
        EXPECT_TRUE(battle.Load(level));
        hud = std::make_unique<CGameUI>(&world, nullptr);
        return battle.Run(frames, [&](int) { DrawHud(); }).finite;
    }

    void DrawHud() {
        Graphics::Clear(0xFF000000u, true, true, false);
        Graphics::Begin2DFullScreen();
        hud->Draw();
        Graphics::EndScene();
    }

    static bool Told(const std::string& what) {
        const std::vector<std::string> reported = ReportedDataFaults();
        return std::any_of(reported.begin(), reported.end(),
                           [&](const std::string& line) { return line.rfind(what + ": ", 0) == 0; });
    }
    static bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    // Whether the shot is still among the world's projectiles.
    bool InFlight(const Projectile* shot) const {
        const std::list<Projectile>& flying = world.projectiles.projectiles;
        return std::any_of(flying.begin(), flying.end(), [&](const Projectile& p) { return &p == shot; });
    }
    // Whether the error log holds the line.
    static bool Logged(const std::string& line) {
        const std::vector<std::string> reported = ReportedDataFaults();
        return std::find(reported.begin(), reported.end(), line + "\n") != reported.end();
    }

    std::unique_ptr<CGameUI> hud;
};

// A soldier's health that the HUD cannot print as an integer: the HUD shows the nearest one while the
// bots fight, and the error log tells of the number.
TEST_F(EditedNumbersBattleTest, AHealthBeyondTheIntegersIsShownWithinThemAndTold) {
    LoadEditedTables("soldiers.txt", "health", "3e9");
    EXPECT_TRUE(Fight(3, battle_game::Level, 60));
    EXPECT_TRUE(Told("a soldier's health"));
}

struct EditedSoldierColumn {
    const char* column;
    const char* told;
};

// A jump height or speed in the soldiers' table beyond the reach of any land: the game's frames are
// played with every soldier jumping once he has landed, the soldiers and the camera that follows the
// player's stay at numbers, and the error log tells of the table's value.
TEST_F(EditedNumbersBattleTest, AJumpOrSpeedBeyondAnyLandIsHeldWhereUsedAndTold) {
    for (const EditedSoldierColumn& edited :
         {EditedSoldierColumn{"jump", "a soldier's jump height"}, EditedSoldierColumn{"speed", "a soldier's speed"}}) {
        SCOPED_TRACE(edited.column);
        LoadEditedTables("soldiers.txt", edited.column, "3.4e38");
        CameraPair cameras;
        PlayerController& controller = WireController(cameras);
        HeadlessBattle battle(world, 3);
        ASSERT_TRUE(battle.Load(battle_game::Level));
        ASSERT_TRUE(controller.soldier);
        bool finite = true;
        for (int frame = 0; frame < 40 && finite; ++frame) {
            for (Soldier* soldier : world.soldiers) soldier->Jump();
            cameras.Update(HeadlessBattle::Step, false, true);
            controller.Update(HeadlessBattle::Step);
            world.Update(HeadlessBattle::Step);
            for (const Soldier* soldier : world.soldiers) finite = finite && IsFinite(soldier->body.position);
            finite = finite && IsFinite(cameras.Get(0).GetPosition());
        }
        EXPECT_TRUE(finite);
        EXPECT_TRUE(Told(edited.told));
    }
}

struct EditedGoal {
    unsigned seed;
    const char* radius;
};

// A goal radius whose spread of targets no integer counts: the bots sent to hold the goal get a
// target within the largest spread, and the error log tells of the number.
TEST_F(EditedNumbersBattleTest, AGoalRadiusBeyondTheIntegersIsHeldWithinThemAndTold) {
    for (const EditedGoal& goal : {EditedGoal{3, "1e9"}, EditedGoal{7, "3e38"}}) {
        SCOPED_TRACE(std::string(goal.radius) + " seed " + std::to_string(goal.seed));
        const std::string level = EditedLevel("Goals", {std::string("1\t2\t") + goal.radius + "\t(0.00,0.00,0.00)",
                                                        std::string("2\t2\t") + goal.radius + "\t(0.00,0.00,0.00)"});
        EXPECT_TRUE(Fight(goal.seed, level, 300));
        EXPECT_TRUE(Told("a goal's radius"));
    }
}

// A weapon's damage that the player's hurt flash or a crate cannot take as an integer: a bot's bullet
// strikes the player's chest and its rocket a crate beside the player, the HUD is drawn, and the error
// log tells of the number.
TEST_F(EditedNumbersBattleTest, ADamageBeyondTheIntegersHurtsWithinThemAndIsTold) {
    for (const char* damage : {"3e9", "-3e9"}) {
        SCOPED_TRACE(damage);
        LoadEditedTables("weapons.txt", "damage", damage);
        HeadlessBattle battle(world, 3);
        ASSERT_TRUE(battle.Load(LevelWithCrate()));
        hud = std::make_unique<CGameUI>(&world, nullptr);
        ASSERT_EQ(world.genericObjects.size(), 1u);
        GenericObject& crate = *world.genericObjects.front();
        Soldier* shooter = world.teams[2].front();
        for (int frame = 0; frame < 30; ++frame) world.Update(HeadlessBattle::Step);  // the crate settles
        const auto playUntil = [&](const std::function<bool()>& struck) {
            for (int frame = 0; frame < 60 && !struck(); ++frame) {
                world.Update(HeadlessBattle::Step);
                DrawHud();
            }
            return struck();
        };

        constexpr int MachineGun = 1, RocketLauncher = 2;
        PlayerController::Instance().hurtFlash = 0.0f;
        const WeaponType& gun = WeaponTypes[MachineGun];
        const Vec3 chest = GetPlayerSoldier()->model.FindBone("Chest")->WorldMatrix().Translation();
        world.projectiles.Fire(MachineGun, chest + Vec3{6.0f, 0.0f, 0.0f}, {-gun.projectileSpeed, 0.0f, 0.0f},
                               gun.damage, shooter);
        EXPECT_TRUE(playUntil([] { return PlayerController::Instance().hurtFlash > 0.0f; }));
        EXPECT_TRUE(Told("a weapon's damage"));

        const float crateHealth = crate.health;
        const WeaponType& launcher = WeaponTypes[RocketLauncher];
        const Projectile* rocket =
            world.projectiles.Fire(RocketLauncher, crate.body.position + Vec3{0.0f, 0.0f, 4.0f},
                                   {0.0f, 0.0f, -launcher.projectileSpeed}, launcher.damage, shooter);
        EXPECT_TRUE(playUntil([&] { return !InFlight(rocket); }));
        // A negative damage heals the crate no more than it heals a soldier.
        if (launcher.damage > 0.0f) {
            EXPECT_LT(crate.health, crateHealth);
        } else {
            EXPECT_EQ(crate.health, crateHealth);
        }
        EXPECT_TRUE(Told("an explosion's damage"));
        world.projectiles.Clear();
    }
}

// A grenade's damage edited below 0: the grenade thrown onto a crate goes off beside it and leaves
// its health as it was; the same grenade with a damage above 0 hurts the crate.
TEST_F(EditedNumbersBattleTest, AGrenadeOfNegativeDamageLeavesACratesHealthAsItWas) {
    HeadlessBattle battle(world, 3);
    ASSERT_TRUE(battle.Load(LevelWithCrate()));
    ASSERT_EQ(world.genericObjects.size(), 1u);
    GenericObject& crate = *world.genericObjects.front();
    for (int frame = 0; frame < 30; ++frame) world.Update(HeadlessBattle::Step);  // the crate settles
    for (const char* damage : {"-60", "60"}) {
        SCOPED_TRACE(damage);
        // The game's grenade with the damage and a short fuse.
        std::ofstream("edited-grenades.txt")
            << "grenades\t1\nname\ticon\tmodel\tstart\tmax\tspare\tdamage\tspeed\tfuse\n"
            << "frag\tgrenade_pic.png\tgrenade.mbm\t2\t4\t1.0\t" << damage << "\t14.0\t0.25\n";
        ASSERT_TRUE(LoadGrenadeStats("edited-grenades.txt"));
        const float crateHealth = crate.health;
        constexpr int ThrownGrenade = 7;
        const Projectile* grenade =
            world.projectiles.Fire(ThrownGrenade, crate.body.position + Vec3{1.5f, 0.0f, 0.0f}, {0.0f, 0.0f, -8.0f},
                                   GrenadeTypes[0].explosionDamage, world.teams[2].front());
        for (int frame = 0; frame < 60 && InFlight(grenade); ++frame) {
            world.Update(HeadlessBattle::Step);
        }
        EXPECT_FALSE(InFlight(grenade));
        if (GrenadeTypes[0].explosionDamage > 0.0f) {
            EXPECT_LT(crate.health, crateHealth);
        } else {
            EXPECT_EQ(crate.health, crateHealth);
        }
    }
}

// A lesson's line whose text size the font's integers cannot hold: the HUD shows the line at the
// largest font the game makes while the world plays, and the error log tells of the size.
TEST_F(EditedNumbersBattleTest, ALessonLineSizedBeyondTheIntegersIsShownAtTheLargestFontAndTold) {
    std::filesystem::create_directories("data/dialogue");
    std::ofstream("data/dialogue/dialogue01.txt")
        << "lines\t1\nseconds\tavatar\tname\ttext\n"
        << "120\tinstructor\tRurorevar\t\"%sListen up%s, recruit!\" 2000000000\n";
    // As the first lesson's script loads and starts its lines.
    CameraPair cameras;
    GameMissionWorld lesson(world, cameras);
    lesson.LoadDialogue("data\\dialogue\\dialogue01.txt");
    lesson.StartDialogue();
    hud = std::make_unique<CGameUI>(&world, nullptr);
    for (int frame = 0; frame < 10; ++frame) {
        world.Update(HeadlessBattle::Step);
        DrawHud();
    }
    EXPECT_TRUE(lesson.DialogueActive());
    EXPECT_TRUE(Told("a text size"));
    std::filesystem::remove_all("data/dialogue");  // the battle folder is the whole suite's
}

// The game's crate with every vertex scaled by the factor, written beside it; returns its game path.
std::string ScaledCrate(const std::string& factor) {
    std::ifstream in("data/models/objects/crate.mbm");
    std::ofstream out("data/models/objects/crate_" + factor + ".mbm");
    bool inVertices = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("Vertices {") != std::string::npos) {
            inVertices = true;
        } else if (line.find('}') != std::string::npos) {
            inVertices = false;
        } else if (inVertices) {
            std::istringstream numbers(line);
            float x = 0.0f, y = 0.0f, z = 0.0f;
            numbers >> x >> y >> z;
            std::string rest;
            std::getline(numbers, rest);
            line = " " + std::to_string(x) + "e" + factor + " " + std::to_string(y) + "e" + factor + " " +
                   std::to_string(z) + "e" + factor + rest;
        }
        out << line << "\n";
    }
    return "data\\models\\objects\\crate_" + factor + ".mbm";
}

// Crates whose vertices lie beyond what the physics can square: their model is left out with a line
// in the error log, and the battle around them is fought at finite positions.
TEST_F(EditedNumbersBattleTest, ACrateBeyondThePhysicsIsLeftOutAndTold) {
    const std::vector<std::string> crates = {ScaledCrate("20"), ScaledCrate("30")};
    const std::string level = EditedLevel(
        "Generic", {crates[0] + "\t1\t(-27.00,-4.00,5.00)\t0.00", crates[1] + "\t1\t(27.00,4.00,5.00)\t0.00"});
    for (const unsigned seed : {3u, 7u}) {
        SCOPED_TRACE(seed);
        EXPECT_TRUE(Fight(seed, level, 150));
    }
    const std::vector<std::string> reported = ReportedDataFaults();
    for (const std::string& crate : crates) {
        EXPECT_TRUE(std::any_of(reported.begin(), reported.end(), [&](const std::string& line) {
            return line.rfind(crate + ": a vertex lies farther", 0) == 0;
        })) << crate;
    }
}

// The binary cache of a crate (the game's crate, copied) with every vertex and collision point
// multiplied by the factor.
void EditCrateCache(const std::string& cache, float factor) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(cache, bytes));
    ModelDescription model;
    ASSERT_TRUE(DecodeBmbm(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), model));
    for (MeshRecord& mesh : model.meshes) {
        for (ChunkRecord& chunk : mesh.chunks) {
            ChunkGeometry& geometry = chunk.geometry;
            for (std::size_t at = 0; at + geometry.stride <= geometry.vertices.size(); at += geometry.stride) {
                float position[3];
                std::memcpy(position, &geometry.vertices[at], sizeof position);
                for (float& c : position) c *= factor;
                std::memcpy(&geometry.vertices[at], position, sizeof position);
            }
        }
        for (Vec3& point : mesh.collisionPoints) point = point * factor;
    }
    std::vector<uint8_t> edited;
    ASSERT_TRUE(EncodeBmbm(model, BmbmCache::ProbeRandomID(cache), edited));
    std::ofstream(ToNativePath(cache), std::ios::binary)
        .write(reinterpret_cast<const char*>(edited.data()), static_cast<std::streamsize>(edited.size()));
}

// Crates whose binary caches, of their model's own version, were edited beyond what the physics can
// square or to no number: each cache is refused with a line in the error log, and the crate is built
// again from its text with its collision and falls at finite positions.
TEST_F(EditedNumbersBattleTest, ACrateCacheBeyondThePhysicsIsBuiltAgainFromItsText) {
    const std::pair<const char*, float> edits[] = {{"far", 1e30f}, {"nan", std::nanf("")}};
    std::vector<std::string> rows, caches;
    for (const auto& [name, factor] : edits) {
        const std::string model = std::string("data\\models\\objects\\crate_") + name + ".mbm";
        std::filesystem::copy_file("data/models/objects/crate.mbm", ToNativePath(model),
                                   std::filesystem::copy_options::overwrite_existing);
        // Loaded as a level's generic object loads it, which writes its cache.
        ASSERT_TRUE(Model().Load(model, true, false, true));
        Model::ClearCache();
        caches.push_back("gen\\" + model.substr(0, model.size() - 3) + "bmbm");
        EditCrateCache(caches.back(), factor);
        rows.push_back(model + "\t1\t(-27.00," + std::to_string(rows.size() * 8) + ".00,5.00)\t0.00");
    }

    // The crates alone in a level, falling for a few frames.
    std::ofstream("crates.txt") << "Generic\ncnt: 2\nmodel\tphysics\tpos\trot\n"
                                << rows[0] << "\n"
                                << rows[1] << "\n\n";
    ASSERT_TRUE(world.LoadLevel("crates.txt", LevelAll));
    for (int frame = 0; frame < 10; ++frame) world.Update(HeadlessBattle::Step);
    ASSERT_EQ(world.genericObjects.size(), 2u);
    for (GenericObject* crate : world.genericObjects) {
        EXPECT_TRUE(std::isfinite(crate->body.position.z));
        EXPECT_TRUE(crate->collision.IsAttached());
        EXPECT_LT(crate->collision.radius, 10.0f) << "the crate's own size";
    }
    const std::vector<std::string> reported = ReportedDataFaults();
    for (const std::string& cache : caches) {
        EXPECT_EQ(std::count(reported.begin(), reported.end(), cache + ": the cache is damaged; it is built again\n"),
                  1)
            << cache;
    }
}

// Two triangles spanning as far as any land may reach, their ground good for trees everywhere: a few
// hundred bytes that ask for some 100 000 trees.
constexpr const char* VastLand =
    "RandomID { 0.75 }\n"
    "Mesh { Name { Land } Chunk { Indices { 6 0 1 2 2 1 3 }\n"
    " Vertices { PNT2 4 -4096 -4096 0 0 0 1 0.4 0 4096 -4096 0 0 0 1 0.4 0 -4096 4096 0 0 0 1 0.4 0 4096 4096 0 0 "
    "0 1 0.4 0 } } }\n"
    "Bone { Name { Root } Child { Ground } }\n"
    "Bone { Name { Ground } Mesh { Land } }\n";

// The battle started on that land with the game's trees: the trees planted come from a bounded number
// of tries, the error log tells of the land's wish, and the bots fight among the trees.
TEST_F(EditedNumbersBattleTest, ALandAskingForTreesWithoutEndIsPlantedWithinABoundAndTold) {
    std::filesystem::create_directories("data/models/land");
    std::ofstream("data/models/land/vast.mbm") << VastLand;
    std::ifstream in(battle_game::Level);
    std::string level((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string land = "data\\models\\land\\titleland.mbm";
    level.replace(level.find(land), land.size(), "data\\models\\land\\vast.mbm");
    std::ofstream("vast-level.txt") << level;

    Tree::LoadTemplates();
    const bool fought = Fight(3, "vast-level.txt", 20);
    const std::size_t trees = world.trees.size();
    world.Clear();
    Tree::FreeTemplates();
    EXPECT_TRUE(fought);
    EXPECT_GT(trees, 0u);
    EXPECT_LE(trees, 4096u);
    EXPECT_TRUE(Logged("data\\models\\land\\vast.mbm: the land asks for 100663 tree tries; 4096 are made"));
}

struct EditedSeats {
    const char* seats;
    std::size_t seatsRead;
    const char* told;
};

// A vehicles table whose first row holds a seat count its names do not bear: the level's vehicles of
// that row and the next stand in the battle with the seats their rows name, the HUD with its seat
// prompts is drawn, and the error log tells of the count with its line.
TEST_F(EditedNumbersBattleTest, ABadSeatCountKeepsItsVehicleRowAndTheRowsAfterIt) {
    const EditedSeats cases[] = {
        {"-1", 0, "the seat count -1 is negative and is read as 0"},
        {"2147483647", 2, "the seat count 2147483647 is more than the 2 seat names written; 2 seats are read"},
        {"5", 2, "the seat count 5 is more than the 2 seat names written; 2 seats are read"},
    };
    for (const EditedSeats& c : cases) {
        SCOPED_TRACE(c.seats);
        battle_game::WriteEditedTable("vehicles.txt", "seats", c.seats, 0);
        VehicleTypes.clear();
        ASSERT_TRUE(LoadVehicleStats("edited-vehicles.txt"));
        const std::string level =
            EditedLevel("Vehicles", {"0\t(-25.00,-6.00,5.00)\t0.00", "1\t(-25.00,6.00,5.00)\t0.00"});
        EXPECT_TRUE(Fight(3, level, 30));
        ASSERT_EQ(world.vehicles.size(), 2u);
        for (const Vehicle* vehicle : world.vehicles) EXPECT_NE(GetVehicleType(vehicle->typeIndex), nullptr);
        EXPECT_EQ(world.vehicles[0]->seats.size(), c.seatsRead);
        EXPECT_EQ(world.vehicles[1]->seats.size(), 3u);
        EXPECT_TRUE(Logged(std::string("edited-vehicles.txt:3: ") + c.told));
    }
    VehicleTypes.clear();
}

struct EditedSoldierValue {
    const char* column;
    const char* value;
    const char* told;
};

// A soldier's health of none or less, or a jump below 0: both sides stand and fight past the first
// frames with every soldier jumping once he has landed, and the error log tells of the value read.
TEST_F(EditedNumbersBattleTest, AHealthOfNoneOrAJumpBelowZeroIsReadAsTheGameCanPlayAndTold) {
    const EditedSoldierValue cases[] = {
        {"health", "0", "edited-soldiers.txt:3: the health 0 is not above 0 and is read as 100"},
        {"health", "-1", "edited-soldiers.txt:3: the health -1 is not above 0 and is read as 100"},
        {"jump", "-1", "edited-soldiers.txt:3: the jump height -1 is negative and is read as 0"},
    };
    for (const EditedSoldierValue& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        LoadEditedTables("soldiers.txt", c.column, c.value);
        HeadlessBattle battle(world, 3);
        ASSERT_TRUE(battle.Load(battle_game::Level));
        const BattleOutcome outcome = battle.Run(30, [&](int) {
            for (Soldier* soldier : world.soldiers) soldier->Jump();
        });
        EXPECT_EQ(outcome.frames, 30);
        EXPECT_EQ(outcome.survivingTeams, 2);
        for (const Soldier* soldier : world.soldiers) EXPECT_GT(soldier->health, 0.0f);
        EXPECT_TRUE(Logged(c.told));
    }
}

}  // namespace
