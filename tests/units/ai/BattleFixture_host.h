#pragma once

#include "frontend/MissionScript.h"
#include "model/Model.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "scene/CameraPair.h"
#include "tests/units/ai/BattleGame_host.h"
#include "tests/world/WorldFixture.h"
#include "units/PlayerController.h"
#include "units/ProjectileType.h"
#include "units/WeaponType.h"

#include <filesystem>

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
    // One frame of the game screen: the cameras, the controller, the world, then the rules.
    void GameFrame(CameraPair& cameras, MissionScript& rules, float dt) {
        cameras.Update(dt, false, true);
        PlayerController::Instance().Update(dt);
        world.Update(dt);
        rules.Update(dt);
    }

    std::filesystem::path previous;
};

// The battle runs in a folder of its own holding the generated soldiers, weapons and land that the
// game would load, with the game's own stats tables.
class BattleTest : public BattleFolderTest {
protected:
    static void SetUpTestSuite() { battle_game::Generate(); }

    BattleTest() { battle_game::LoadTables(); }
    ~BattleTest() override {
        PlayerController::Instance().cameras = nullptr;
        PlayerController::Instance().world = nullptr;
        world.projectiles.Clear();
        WeaponTypes.clear();
        ProjectileTypes.clear();
    }
};
