#include "content/Generators.h"
#include "content/Output.h"
#include "core/FileDialogAnswer.h"
#include "model/AnimationLibrary.h"
#include "tests/SourceRoot.h"
#include "tests/tools/EditorScreenDevice_host.h"
#include "tests/units/StatsFolder.h"
#include "tools/CLevelEditor.h"
#include "tools/LevelWriter.h"
#include "units/ProjectileType.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/Vehicle.h"
#include "units/VehicleType.h"
#include "units/Weapon.h"
#include "units/WeaponType.h"
#include "units/ai/AIManager.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/GrenadeType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Frames of a slow machine: the world steps as it would, in fewer frames.
constexpr float Frame = 0.05f;

// The game's generated models in a folder of their own, beside the shipped levels, dialogue and
// tables: the editor places, drops and collides them as the game does.
std::filesystem::path GameFolder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("kexo-editor-round-trip-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    return folder;
}

// The shipped levels the editor opens: every level but the tests' own.
std::vector<std::string> ShippedLevels() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SourceRoot) / "data/levels")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".txt" && name.rfind("test_", 0) != 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Fixed(float value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value) + 0.0);
    return text;
}

std::string At(Vec3 p) { return Fixed(p.x, 2) + "," + Fixed(p.y, 2) + "," + Fixed(p.z, 2); }

float SoldierHeading(const Soldier& soldier) { return std::atan2(-soldier.body.facing.y, soldier.body.facing.x); }

// Everything a level file holds but its terrain, object by object in list order, read from the
// world's own lists as a level file rounds it; area densities exactly.
std::vector<std::string> Contents(World& world) {
    std::vector<std::string> out;
    for (Soldier* s : world.soldiers)
        out.push_back("soldier " + std::to_string(s->team) + " " + std::to_string(s->type) + " " +
                      At(s->GetPosition()) + " " + Fixed(SoldierHeading(*s), 2));
    for (Vehicle* v : world.vehicles)
        out.push_back("vehicle " + std::to_string(v->typeIndex) + " " + At(v->GetPosition()) + " " +
                      Fixed(v->GetHeading(), 2));
    for (GenericObject* g : world.genericObjects)
        out.push_back("generic " + g->modelPath + " " + std::to_string(g->physicsKind) + " " +
                      std::to_string(g->ownerTeam) + " " + At(g->GetPosition()) + " " + Fixed(g->GetHeading(), 2));
    for (Weapon* w : world.droppedWeapons)
        out.push_back("weapon " + std::to_string(w->kind) + " " + std::to_string(w->team) + " " + At(w->GetPosition()));
    for (GrenadePickup* p : world.droppedGrenades)
        out.push_back("grenade " + std::to_string(p->type) + " " + At(p->GetPosition()));
    for (SpawnPoint* spawn : world.spawnPoints) {
        std::string line =
            "spawn " + std::to_string(spawn->team) + " " + Fixed(spawn->delay, 1) + " " + std::to_string(spawn->count);
        for (const Vec3& p : spawn->points) line += " " + At(p);
        out.push_back(line);
    }
    for (int team = 0; team < world.TeamCount(); ++team)
        for (const std::unique_ptr<AIGoal>& goal : world.GetTeamGoals(team))
            if (!goal->object)
                out.push_back("goal " + std::to_string(team) + " " + std::to_string(goal->wanted) + " " +
                              Fixed(goal->radius, 1) + " " + At(goal->position));
    const auto corners = [](const Quad& quad) {
        std::string text;
        for (const Vec3& corner : quad.corner) text += " " + At(corner);
        return text;
    };
    for (Quad* water : world.waters) out.push_back("water" + corners(*water));
    for (DensityQuad* grass : world.grasses)
        out.push_back("grass" + corners(grass->quad) + " " + std::to_string(grass->density));
    for (DensityQuad* trees : world.treeAreas)
        out.push_back("trees" + corners(trees->quad) + " " + std::to_string(trees->density));
    return out;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The editor screen on its test device, inside the generated folder, with the game's stats tables
// and clips.
class EditorRoundTripTest : public testing::Test {
public:
    static void SetUpTestSuite() {
        const std::filesystem::path data = GameFolder() / "data";
        content::Output generated(data);
        for (auto* generate : {content::GenerateTerrain, content::GenerateTrees, content::GenerateMiscModels,
                               content::GenerateSoldiers, content::GenerateWeapons, content::GenerateProjectiles,
                               content::GenerateVehicles, content::GenerateAnimations}) {
            generate(generated);
        }
        ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
        const std::filesystem::path source = std::filesystem::path(SourceRoot) / "data";
        for (const char* shared : {"shaders", "levels", "dialogue"}) {
            std::filesystem::create_directory_symlink(source / shared, data / shared);
        }
        // The menu writes its layout back when the editor closes: a copy, never the repository's.
        for (const char* file : {"menu/CLevelEditor.txt", "level editor/models.txt"}) {
            std::filesystem::create_directories((data / file).parent_path());
            std::filesystem::copy_file(source / file, data / file);
        }
        std::filesystem::create_directories(GameFolder() / "gen" / "data" / "collision");
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(GameFolder(), ignored);
    }

    void SetUp() override {
        editor_screen::Start();
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(GameFolder());
        LoadShippedStatsTables();
        ASSERT_TRUE(AnimationLibrary::LoadList());
    }
    void TearDown() override {
        editor.reset();
        SetFileDialogAnswer("");
        AnimationLibrary::ClearAll();
        SoldierTypes.clear();
        WeaponTypes.clear();
        GrenadeTypes.clear();
        VehicleTypes.clear();
        ProjectileTypes.clear();
        std::filesystem::current_path(previousFolder);
        editor_screen::Stop();
    }

    void Open(const std::string& level) { editor = std::make_unique<CLevelEditor>("data\\levels\\" + level); }
    // Editor frames without any input.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += Frame) {
            Keyboard::Poll();
            Mouse::Poll();
            editor->Update(Frame);
        }
    }
    // Through the editor's save dialog, as the designer saves.
    std::string Save(const std::string& name) {
        SetFileDialogAnswer(name);
        editor->Session().OpenOrSave(LevelFileDialog::Save);
        return FileText(name);
    }

    std::unique_ptr<CLevelEditor> editor;
    std::filesystem::path previousFolder;
};

// The objects of a level file, read with their models but without building the land again.
std::vector<std::string> ContentsOfFile(const std::string& path) {
    World world(nullptr);
    EXPECT_TRUE(world.LoadLevel(path, LevelAll & ~LevelTerrain)) << path;
    EXPECT_TRUE(world.loadProblems.empty()) << path << ": " << world.loadProblems.front();
    return Contents(world);
}

// Each shipped level, opened in the editor and saved before its first frame and again after the
// editor has run: the first save reads back as the shipped file does, the second into the world
// the editor held, object by object, and a second save of that writes the same file.
void ExpectRoundTrips(EditorRoundTripTest& test, const std::vector<std::string>& levels) {
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        test.Open(level);
        const std::string terrain = test.editor->GetWorld().terrain.name;
        EXPECT_EQ(test.Save("first.txt").rfind("Terrain\ncnt: 1\nfilename\n" + terrain + "\n", 0), 0u);
        EXPECT_EQ(ContentsOfFile("first.txt"), ContentsOfFile("data\\levels\\" + level)) << "saved before a frame";
        test.Run(1.0f);
        const std::vector<std::string> held = Contents(test.editor->GetWorld());
        const std::string saved = test.Save("saved.txt");
        test.editor.reset();

        World loaded(nullptr);
        ASSERT_TRUE(loaded.LoadLevel("saved.txt", LevelAll & ~LevelTerrain));
        EXPECT_EQ(Contents(loaded), held);
        loaded.terrain.name = terrain;
        EXPECT_EQ(LevelText(loaded), saved) << "a second save writes the same file";
    }
}

// The shipped levels in two halves, a suite each, so that each suite stays well inside a test's
// time: every level builds its land first.
std::vector<std::string> HalfOfTheShippedLevels(bool first) {
    const std::vector<std::string> all = ShippedLevels();
    const auto middle = all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2);
    return first ? std::vector<std::string>(all.begin(), middle) : std::vector<std::string>(middle, all.end());
}

using EditorRoundTripFirstHalf = EditorRoundTripTest;
using EditorRoundTripSecondHalf = EditorRoundTripTest;

TEST_F(EditorRoundTripFirstHalf, EveryShippedLevelReadsBackAsTheEditorHeldIt) {
    ExpectRoundTrips(*this, HalfOfTheShippedLevels(true));
}

TEST_F(EditorRoundTripSecondHalf, EveryShippedLevelReadsBackAsTheEditorHeldIt) {
    ExpectRoundTrips(*this, HalfOfTheShippedLevels(false));
}

// The fourth lesson's rules run in the editor; while play is off they leave the bots and the
// player's soldier where the designer put them.
TEST_F(EditorRoundTripTest, TheBotsStayOffUntilPlayIsSwitchedOn) {
    Open("land02.txt");
    World& world = editor->GetWorld();
    ASSERT_EQ(world.soldiers.size(), 8u);
    std::vector<Vec3> placed;
    for (Soldier* soldier : world.soldiers) placed.push_back(soldier->GetPosition());
    Run(10.0f);
    EXPECT_FALSE(editor->Session().play);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Vec3 now = world.soldiers[i]->GetPosition();
        EXPECT_NEAR(now.x, placed[i].x, 0.5f) << "soldier " << i;
        EXPECT_NEAR(now.y, placed[i].y, 0.5f) << "soldier " << i;
    }
    // The enemies' vehicle stands facing the other way, as the level sets it.
    ASSERT_EQ(world.vehicles.size(), 2u);
    EXPECT_NEAR(std::fabs(world.vehicles[1]->GetHeading()), 3.14f, 0.01f);
    const std::string saved = Save("after.txt");
    EXPECT_NE(saved.find("\n1\t0\t(169.20,"), std::string::npos) << saved.substr(0, 600);
}

}  // namespace
