// A sequence of game actions on a small level with bots (spawn, kill, build from scrap, pick up and
// drop, enter, drive and leave a vehicle, destroy a vehicle with its driver, carry a flag off the
// world, the first lesson's rules with their grenade discards, "Try Again", the editor's placing,
// selecting and deleting, its terrain placement, reloading the level), interleaved with world
// updates and drawn frames while the scene renderer's threads run. Whatever leaves the world must be
// let go by all that held it: the sanitizer reports any hold that outlives its object, also in the
// bone and collision pools.
#include "content/Generators.h"
#include "content/Output.h"
#include "content/models/MbmWriter.h"
#include "core/FileUtil.h"
#include "core/Random.h"
#include "core/SettingsValues.h"
#include "frontend/GameEnds.h"
#include "frontend/GameMissionWorld.h"
#include "frontend/MissionHud.h"
#include "frontend/MissionScript.h"
#include "fuzz/EndedThreads.h"
#include "fuzz/KeepParticlePools.h"
#include "model/AnimationLibrary.h"
#include "model/Bone.h"
#include "model/BoneNames.h"
#include "model/BonePool.h"
#include "render/Graphics.h"
#include "render/Setup.h"
#include "scene/Camera.h"
#include "scene/CameraPair.h"
#include "scene/SceneRenderer.h"
#include "scene/ViewProjection.h"
#include "scene/VisibilityUpdater.h"
#include "tools/EditorKinds.h"
#include "tools/LevelEditorSession.h"
#include "units/ProjectileType.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/Vehicle.h"
#include "units/VehicleType.h"
#include "units/Weapon.h"
#include "units/WeaponType.h"
#include "world/GrenadePickup.h"
#include "world/GrenadeType.h"
#include "world/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr float Step = 1.0f / 30.0f;
constexpr std::size_t MaxActions = 96;
const std::string SourceData = std::string(KEXO_SOURCE_DIR) + "/data/";

constexpr const char* LevelFile = "level.txt";
constexpr const char* TerrainModel = "data\\models\\land\\fuzzland.mbm";
// DirectInput codes of the editor keys the actions press.
constexpr int KeyEscape = 1, KeyA = 30, KeyD = 32;

// Four bots a side on the small land, as the bots' battle level has them.
constexpr const char* Level = R"(Terrain
cnt: 1
filename
data\models\land\fuzzland.mbm

Soldiers
cnt: 8
tolvane	type	pos		rot
1	0	(-12.00,-3.00,5.00)	0.00
1	1	(-12.00,0.00,5.00)	0.00
1	2	(-12.00,3.00,5.00)	0.00
1	4	(-9.00,0.00,5.00)	0.00
2	0	(12.00,-3.00,5.00)	3.14
2	1	(12.00,0.00,5.00)	3.14
2	2	(12.00,3.00,5.00)	3.14
2	4	(9.00,0.00,5.00)	3.14
)";

// The input read as a stream of bytes; zeros once it runs out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    bool More() const { return at < size; }
    unsigned Next() { return at < size ? data[at++] : 0u; }
    float Coordinate() { return static_cast<float>(static_cast<int>(Next()) - 128) * 0.25f; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

// Rolling land 96 units a side on a 17 x 17 grid: room for the level's two sides and their
// vehicles, with collision and light maps built in a fraction of a shipped land's time.
void GenerateSmallLand(content::Output& output) {
    constexpr int Points = 17;
    constexpr float Side = 96.0f;
    const auto height = [](float x, float y) { return 1.5f * std::sin(x / 9.0f) * std::cos(y / 11.0f); };
    content::MeshBuilder ground;
    const float step = Side / static_cast<float>(Points - 1);
    for (int j = 0; j < Points; ++j) {
        for (int i = 0; i < Points; ++i) {
            const float x = -Side * 0.5f + step * static_cast<float>(i);
            const float y = -Side * 0.5f + step * static_cast<float>(j);
            const content::V3 normal = content::Normalized(
                {height(x - step, y) - height(x + step, y), height(x, y - step) - height(x, y + step), 2.0f * step});
            // The texture coordinate u carries the ground kind: meadow.
            ground.AddVertex({{x, y, height(x, y)}, normal, 0.31f, static_cast<float>(j) / (Points - 1)});
        }
    }
    const auto at = [](int column, int row) { return static_cast<std::uint16_t>(row * Points + column); };
    for (int j = 0; j + 1 < Points; ++j) {
        for (int i = 0; i + 1 < Points; ++i) {
            ground.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            ground.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    content::MbmModel land;
    land.AddBone("land", "", {});
    land.AddPart("ground", "land", {}, {}, "", ground);
    content::WriteModel(output, TerrainModel, land);
}

// What every input plays on, made once per process: generated models and tables, a device, and a
// game folder with room for the collision caches the first loads write.
struct Assets {
    Assets() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        folder = std::filesystem::temp_directory_path() / ("game-action-fuzz-" + std::to_string(stamp));
        std::filesystem::create_directories(folder);
        content::Output generated(folder / "data");
        content::GenerateSoldiers(generated);
        content::GenerateWeapons(generated);
        content::GenerateProjectiles(generated);
        content::GenerateVehicles(generated);
        GenerateSmallLand(generated);
        content::GenerateAnimations(generated);
        std::filesystem::current_path(folder);
        // The game's start-up makes room for the collision caches; without it every load builds them anew.
        CreateDirectories("gen\\data\\collision\\rar");
        std::ofstream(folder / LevelFile) << Level;

        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 64;
        setup.height = 64;
        Graphics::CreateDevice(nullptr, &setup);
        // The highest shader quality, at which the renderer runs its light-map thread beside the pool
        // thread.
        Settings::Values().shaderQuality = Settings::HighestShaderQuality;
        LoadSoldierStats(SourceData + "stats/soldiers.txt");
        LoadWeaponStats(SourceData + "stats/weapons.txt");
        LoadGrenadeStats(SourceData + "stats/grenades.txt");
        LoadProjectileStats(SourceData + "stats/projectiles.txt");
        LoadVehicleStats(SourceData + "stats/vehicles.txt");
        AnimationLibrary::LoadList();
        KeepParticlePools();
    }

    std::filesystem::path folder;
};

// The heads-up display as the lesson's rules drive it; nothing here is drawn.
class QuietHud : public MissionHud {
public:
    void StartFade(uint32_t, float, bool, bool) override {}
    void ShowMissionComplete() override {}
    void SetHudVisible(bool) override {}
    void ToggleScoreTable(float) override {}
    void SetMode(int shown) override { mode = shown; }
    int GetMode() const override { return mode; }

private:
    int mode = PlayMode;
};

// One input's game, from the level's start to its end: the world and its renderer's threads, the
// first lesson's rules with "Try Again", and the level editor's session on the same world. Made and
// ended with each input, so that no input inherits another's state and nothing of a world is left
// when the process ends.
struct Game {
    Game() {
        world.renderer = &renderer;
        world.physics.enforceBudget = false;
        camera.SetPosition({0.0f, -40.0f, 30.0f}, true);
        camera.SetTarget({0.0f, 0.0f, 0.0f}, true);
        camera.SetUp({0.0f, 0.0f, 1.0f}, true);
        script.Bind(&rules, &hud, [] { return GameRandom(); });
        editor.choices.terrainModelPath = TerrainModel;
        Reset();
    }

    ~Game() { SetPlayerSoldier(nullptr); }

    // The level as it starts, the same for every input.
    void Reset() {
        SetPlayerSoldier(nullptr);
        world.Clear();
        SeedGameRandom(7);
        world.LoadLevel(LevelFile, LevelAll);
        world.visibility->SetEnabled(true);
        world.visibility->BuildFrustum(Matrix4::Perspective(0.78539816f, 1.0f, 1.0f, 500.0f), 500.0f, 2.0f, 0);
        script.Reset();
    }

    void DrawFrame() {
        SetViewportAndProjection(0, 0, 64, 64, 1, 500);
        camera.Apply(nullptr, false);
        renderer.Update(Step);
        renderer.DrawPrePasses();
        SetViewportAndProjection(0, 0, 64, 64, 1, 500);
        camera.Apply(nullptr, false);
        renderer.Draw(false, false, 0, false);
    }

    World world{nullptr};
    SceneRenderer renderer{&world};
    Camera camera;
    CameraPair cameras;
    GameMissionWorld rules{world, cameras};
    QuietHud hud;
    MissionScript script;
    bool rulesRunning = false;
    LevelEditorSession editor{world};
};

template <typename T>
T* Pick(const std::vector<T*>& list, unsigned byte) {
    return list.empty() ? nullptr : list[byte % list.size()];
}

Soldier* LiveSoldier(World& world, unsigned byte) {
    Soldier* soldier = Pick(world.soldiers, byte);
    return soldier && soldier->health > 0.0f ? soldier : nullptr;
}

// Fills the soldier's scrap slots with new pieces and lets the build come within the next frame.
void GiveFullScrap(World& world, Soldier& soldier, int kind) {
    for (int slot = 0; slot < Soldier::BoneSlots; ++slot) {
        ScrapPiece*& held = soldier.scrapSlots[static_cast<std::size_t>(slot)];
        if (held) {
            continue;
        }
        Bone* bone = NewBone();
        bone->name = BoneNameFromIndex(slot);
        RigidBody body;
        body.position = soldier.GetPosition();
        held = world.TakeScrap(world.SpawnScrap(bone, body, nullptr, kind, 0.0f));
    }
    soldier.SetBuildTimer(Step * 0.5f);
}

// The key the editor's key table sees pressed this frame.
int pressedKey = 0;

void PressEditorKey(LevelEditorSession& editor, int key) {
    pressedKey = key;
    editor.HandleKeys([](int asked) { return asked == pressedKey; });
    pressedKey = 0;
}

// One frame of the editor's cursor over the point, looking straight down; a click selects what lies
// under it or lets go of the selection.
void MoveEditorCursor(LevelEditorSession& editor, Vec3 point, bool click) {
    EditorFrameInput input;
    input.pickRay = {{point.x, point.y, point.z + 60.0f}, {0.0f, 0.0f, -1.0f}};
    input.cameraPosition = input.pickRay.origin;
    input.leftReleased = click;
    editor.picking.UpdateSelection(input);
}

// A point on one of the world's objects, chosen by the byte among soldiers, vehicles and lying
// weapons and grenades; the land's middle when there is none.
Vec3 ObjectPoint(World& world, unsigned byte) {
    std::vector<WorldObject*> objects(world.soldiers.begin(), world.soldiers.end());
    objects.insert(objects.end(), world.vehicles.begin(), world.vehicles.end());
    objects.insert(objects.end(), world.droppedWeapons.begin(), world.droppedWeapons.end());
    objects.insert(objects.end(), world.droppedGrenades.begin(), world.droppedGrenades.end());
    WorldObject* object = Pick(objects, byte);
    return object ? object->GetPosition() : Vec3{0.0f, 0.0f, 0.0f};
}

void PlaceWithEditor(Game& game, Bytes& in) {
    static constexpr int Kinds[] = {PlaceSoldier, PlaceVehicle, PlaceWeapon, PlaceGrenade, PlaceFlag};
    PlacementChoices& choices = game.editor.choices;
    choices.objectKind = Kinds[in.Next() % std::size(Kinds)];
    choices.soldierType = static_cast<int>(in.Next() % 5);
    choices.team = static_cast<int>(in.Next() % 3);
    choices.vehicleType = 0;
    choices.weaponType = static_cast<int>(in.Next() % Weapon::FlagKind);
    MoveEditorCursor(game.editor, {in.Coordinate(), in.Coordinate(), 0.0f}, false);
    PressEditorKey(game.editor, KeyA);
}

void Act(Game& game, Bytes& in) {
    World& world = game.world;
    const unsigned action = in.Next() % 26;
    const unsigned which = in.Next();
    Soldier* soldier = LiveSoldier(world, which);
    switch (action) {
    case 0:
        world.CreateSoldier(static_cast<int>(in.Next() % 5), 1 + static_cast<int>(in.Next() % 2),
                            {in.Coordinate(), in.Coordinate(), 5.0f}, 0.0f);
        break;
    case 1:
        if (soldier)
            soldier->TakeDamage(soldier->GetPosition(), static_cast<float>(in.Next()) * 4.0f, nullptr, "Chest");
        break;
    case 2:
        if (soldier) GiveFullScrap(world, *soldier, static_cast<int>(in.Next() % 5));
        break;
    case 3:
        if (soldier) soldier->PickUpWeapon();
        break;
    case 4:
        if (soldier) soldier->DropWeapon({0.0f, 0.0f, 1.0f});
        break;
    case 5:
        // Walks up to a lying weapon, so that the next pickup pass finds it in reach.
        if (Weapon* lying = Pick(world.droppedWeapons, in.Next()); soldier && lying)
            soldier->SetPosition(lying->GetPosition());
        break;
    case 6: world.CreateVehicle(0, {in.Coordinate(), in.Coordinate(), 3.0f}, 0.0f); break;
    case 7:
        if (Vehicle* vehicle = Pick(world.vehicles, in.Next()); soldier && vehicle) {
            soldier->SetPosition(vehicle->SeatPosition(static_cast<int>(in.Next() % 2)));
        }
        break;
    case 8:
        if (soldier) soldier->EnterVehicle();
        break;
    case 9:
        if (soldier) soldier->SetVehicleThrottle(static_cast<float>(in.Next()) / 255.0f);
        break;
    case 10:
        if (soldier) soldier->LeaveVehicle();
        break;
    case 11:
        if (Vehicle* vehicle = Pick(world.vehicles, in.Next())) world.RemoveVehicle(vehicle);
        break;
    case 12:
        if (world.ai.flags.empty()) {
            world.ai.AddFlag(1 + static_cast<int>(which % 2), {in.Coordinate(), in.Coordinate(), 3.0f}, true);
        } else if (Weapon* flag = world.ai.flags.front()->flag) {
            flag->SetPosition({0.0f, 0.0f, -101.0f});
        }
        break;
    case 13:
        if (soldier) world.RemoveSoldier(soldier);
        break;
    case 14:
        if (soldier) soldier->FireWeapon();
        break;
    case 15:
        if (soldier) soldier->ThrowGrenade();
        break;
    // The first lesson's rules discard every carried grenade each frame they run.
    case 16: game.rulesRunning = !game.rulesRunning; break;
    case 17:
        if (Weapon* weapon = Pick(world.weapons, in.Next())) world.RemoveWeapon(weapon);
        break;
    case 18: world.RespawnSoldier({in.Coordinate(), in.Coordinate(), 5.0f}, 1 + static_cast<int>(which % 2), 0); break;
    case 19: game.Reset(); break;
    case 20: TryAgain(world, game.script); break;
    case 21: PlaceWithEditor(game, in); break;
    case 22: MoveEditorCursor(game.editor, ObjectPoint(world, in.Next()), true); break;
    case 23: MoveEditorCursor(game.editor, {in.Coordinate(), in.Coordinate(), 0.0f}, false); break;
    case 24: PressEditorKey(game.editor, in.Next() % 2 ? KeyD : KeyEscape); break;
    default:
        // The editor's terrain placement, while the light-map thread reads the land.
        game.editor.choices.objectKind = PlaceTerrain;
        PressEditorKey(game.editor, KeyA);
        break;
    }
    if (soldier && in.Next() % 4 == 0) {
        SetPlayerSoldier(std::find(world.soldiers.begin(), world.soldiers.end(), soldier) != world.soldiers.end()
                             ? soldier
                             : nullptr);
    }
}

Assets* assets = nullptr;

// The folder of generated data goes with the process.
void RemoveAssets() {
    std::filesystem::current_path(assets->folder.parent_path());
    std::filesystem::remove_all(assets->folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!assets) {
        assets = new Assets;
        std::atexit(RemoveAssets);
    }
    // The game's threads are joined with its end; the leak check that follows an input must find
    // none of them still ending.
    const ThreadsEndedOnReturn threadsEnded;
    {
        Game game;
        Bytes in(data, size);
        for (std::size_t actions = 0; actions < MaxActions && in.More(); ++actions) {
            Act(game, in);
            const unsigned frames = 1 + in.Next() % 4;
            for (unsigned frame = 0; frame < frames; ++frame) {
                game.world.UpdateSpawns(Step);
                game.world.Update(Step);
                if (game.rulesRunning) game.script.Update(Step);
            }
            if (in.Next() % 4 == 0) {
                game.DrawFrame();
            }
        }
    }
    return 0;
}
