#pragma once

#include "app/Keyboard.h"
#include "app/ScriptedInput.h"
#include "frontend/GameMissionWorld.h"
#include "frontend/MissionScript.h"
#include "model/Model.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "scene/CameraPair.h"
#include "scene/GameCamera.h"
#include "tests/frontend/FakeMission.h"
#include "tests/units/ai/BattleGame_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "tests/world/WorldFixture.h"
#include "units/PlayerController.h"
#include "units/ProjectileType.h"
#include "units/Soldier.h"
#include "units/WeaponType.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>

// A small device (for the land's buffers and the clips) working inside the battle's folder.
class BattleFolderTest : public WorldTest {
protected:
    static void TearDownTestSuite() { battle_game::Remove(); }

    BattleFolderTest() : previous(std::filesystem::current_path()) {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 32;
        setup.height = 32;
        EXPECT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        std::filesystem::current_path(battle_game::Folder());
    }
    ~BattleFolderTest() override {
        world.Clear();
        Model::ClearCache();
        std::filesystem::current_path(previous);
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }

    // The player's controller wired to this world and a camera pair, as the game screen wires it.
    PlayerController& WireController(CameraPair& cameras) {
        PlayerController& controller = PlayerController::Instance();
        controller.cameras = &cameras;
        controller.Reset();
        controller.world = &world;
        return controller;
    }
    // A lesson's level loaded for a Missions game at a fixed seed, the player's controller wired to the
    // camera pair; the player's soldier, or null.
    Soldier* LoadLesson(int mission, const std::string& file, CameraPair& cameras) {
        world.setup.gameType = GameMissions;
        world.setup.missionIndex = mission;
        PlayerController& controller = WireController(cameras);
        HeadlessBattle battle(world, 5);
        return battle.Load(battle_game::SourceData + "levels/" + file) ? controller.soldier : nullptr;
    }
    // The game screen's start: input on and the camera above the soldier, looking along its facing.
    static void StartGameScreen(CameraPair& cameras, const Soldier& soldier) {
        PlayerController::Instance().SetInputEnabled(true);
        const Vec3 eye = soldier.body.position + Vec3{0.0f, 0.0f, 5.0f};
        cameras.Get(0).SetPosition(eye, true);
        cameras.Get(0).SetTarget(eye + soldier.body.facing * 1000.0f, true);
    }
    // One frame of the game screen: the cameras, the controller, the world, then the rules.
    void GameFrame(CameraPair& cameras, MissionScript& rules, float dt) {
        cameras.Update(dt, false, true);
        PlayerController::Instance().Update(dt);
        world.Update(dt);
        rules.Update(dt);
    }

    // One frame of the game screen without its rules, these keys down: the cameras, the controller,
    // the world.
    void KeysFrame(CameraPair& cameras, std::initializer_list<int> keys, float dt) {
        std::fill(std::begin(ScriptedInput::Keyboard().keys), std::end(ScriptedInput::Keyboard().keys), 0);
        for (int key : keys) {
            ScriptedInput::Keyboard().keys[key] = 0x80;
        }
        Keyboard::Poll();
        cameras.Update(dt, false, true);
        PlayerController::Instance().Update(dt);
        world.Update(dt);
    }

    std::filesystem::path previous;
};

// The battle runs in a folder of its own holding the generated soldiers, weapons and land that the
// game would load, with the game's own stats tables.
class BattleTest : public BattleFolderTest {
protected:
    static void SetUpTestSuite() { battle_game::Generate(); }

    BattleTest() { battle_game::LoadTables(); }

    // The land02 Slayer game at the seed, the player's controller wired to the camera pair as the game
    // screen wires it; false when the level does not load.
    bool LoadSlayerLand02(CameraPair& cameras, unsigned seed) {
        world.setup.gameType = GameSlayer;
        world.setup.timeLimit = 1000;
        WireController(cameras);
        return HeadlessBattle(world, seed).Load(battle_game::SourceData + "levels/land02.txt");
    }
    ~BattleTest() override {
        PlayerController::Instance().cameras = nullptr;
        PlayerController::Instance().world = nullptr;
        world.projectiles.Clear();
        WeaponTypes.clear();
        ProjectileTypes.clear();
    }
};

// The game screen's mission rules over a world and its camera pair, with a heads-up display that
// only records.
struct ScreenRules {
    ScreenRules(World& world, CameraPair& cameras) : missionWorld(world, cameras) { rules.Bind(&missionWorld, &hud); }
    // The rules' random numbers drawn from a generator of their own, seeded with the battle's seed.
    ScreenRules(World& world, CameraPair& cameras, unsigned seed) : missionWorld(world, cameras), seed(seed) {
        rules.Bind(&missionWorld, &hud, [this] {
            this->seed = this->seed * 1103515245u + 12345u;
            return static_cast<int>((this->seed >> 16) & 0x7fff);
        });
    }
    ScreenRules(const ScreenRules&) = delete;
    ScreenRules& operator=(const ScreenRules&) = delete;
    GameMissionWorld missionWorld;
    FakeMissionHud hud;
    MissionScript rules;
    unsigned seed = 0;
};
